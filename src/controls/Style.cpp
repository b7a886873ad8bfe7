// SPDX-License-Identifier: MIT
#include "Style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>

namespace controls {
namespace {

// Stands for one of the base style's standard icons and asks the style for it at first use.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : style_(style), which_(which), widget_(const_cast<QWidget*>(widget)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return real().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return real().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return real().availableSizes(mode, state);
    }
    bool isNull() override { return real().isNull(); }
    QString key() const override { return QStringLiteral("valmora-deferred"); }
    // An icon already fetched goes along, so the copy need not ask the style again; a copy made
    // before that stays deferred and does its own fetch.
    QIconEngine* clone() const override {
        auto* copy = new DeferredIconEngine(style_, which_, widget_);
        copy->icon_ = icon_;
        copy->fetched_ = fetched_;
        return copy;
    }

private:
    // Drawing and size queries all come through here, so the first of them, even isNull(), does
    // the fetch. A null icon from the style still counts as fetched. If the style is gone before
    // the first use, the result is an empty icon.
    const QIcon& real() {
        if (!fetched_ && style_) {
            // The caller's style option is not kept for this late call, as it may no longer exist
            // by then.
            icon_ = style_->standardIcon(which_, nullptr, widget_);
            fetched_ = true;
        }
        return icon_;
    }

    // Guarded, since an icon can outlive the style; the pointer turns null when the style is
    // deleted.
    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    QPointer<QWidget> widget_; // the style only reads it
    QIcon icon_;
    bool fetched_ = false;
};

class ApplicationStyle : public QProxyStyle {
public:
    explicit ApplicationStyle(const QString& key) : QProxyStyle(key) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        // The engine gets the base style, not this one: asking this one would land here again and
        // return another deferred icon, without end.
        if (which == SP_ToolBarHorizontalExtensionButton ||
            which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new DeferredIconEngine(baseStyle(), which, widget));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

// Needs a live QApplication. The caller receives a new object with a base style of its own,
// created by name.
QStyle* MakeApplicationStyle() {
    // The style Qt chose for this desktop (or the one the user asked Qt for).
    return new ApplicationStyle(QApplication::style()->name());
}

} // namespace controls
