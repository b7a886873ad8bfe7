#include "Pictures.h"

#include <QEvent>
#include <QLabel>

namespace controls {

QPixmap Picture(const QString& name, QSize size) {
    QPixmap pixmap(QStringLiteral(":/pictures/%1.png").arg(name));
    // Drawn at the size the windows ask for; another size is only scaled, never cut.
    if (!pixmap.isNull() && pixmap.size() != size)
        pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}

QIcon WindowIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/pictures/valmora-%1.png").arg(size), QSize(size, size));
    return icon;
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
