// SPDX-License-Identifier: MIT
#include "Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace controls {
namespace {

// A drop-down list by its accessible name; what it shows is its value, and it opens as Qt's
// own list does (Alt+Down, or the screen reader's "show menu").
class NamedList : public QAccessibleWidget {
public:
    explicit NamedList(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: // as Qt's: the entry, while the list has no name of its own
            return list()->accessibleName().isEmpty() ? list()->currentText()
                                                      : list()->accessibleName();
        case QAccessible::Value:
            return list()->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) list()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* NamedListFactory(const QString& key, QObject* object) {
    // Asked with the most derived class first: Qt's own factory knows only its classes.
    if (key != QLatin1String(object->metaObject()->className())) return nullptr;
    auto* list = qobject_cast<QComboBox*>(object);
    // Made as the list is built, before it has its name: the name is looked up when asked.
    if (!list || list->isEditable()) return nullptr;
    return new NamedList(list);
}

} // namespace

void InstallAccessibleNames() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(NamedListFactory);
}

} // namespace controls
