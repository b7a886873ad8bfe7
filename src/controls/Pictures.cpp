#include "Pictures.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

namespace controls {

QPixmap Picture(const QString& name, QSize size) {
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(name));
    if (!renderer.isValid()) return {};
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

namespace {
class RenderOnShow : public QObject {
public:
    RenderOnShow(QLabel* label, QString name, QSize size)
        : QObject(label), name_(std::move(name)), size_(size) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            static_cast<QLabel*>(watched)->setPixmap(Picture(name_, size_));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QString name_;
    QSize size_;
};
} // namespace

void PictureWhenShown(QLabel* label, const QString& name, QSize size) {
    label->installEventFilter(new RenderOnShow(label, name, size));
}

} // namespace controls
