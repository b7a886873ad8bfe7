// SPDX-License-Identifier: MIT
// How every window of the program looks with the free fonts that stand in for the old ones
// and under a light or a dark desktop palette: no caption cut, every text readable.
#include "app/SaveChangesPrompt.h"
#include "common/OpenedSave.h"
#include "controls/Accessible.h"
#include "controls/Fonts.h"
#include "controls/SaveBrowser.h"
#include "controls/SaveMessages.h"
#include "controls/VPanel.h"
#include "controls/VStatusBar.h"
#include "dialogs/InfoDialogs.h"
#include "dialogs/ReadmeForm.h"
#include "kingdom/HeroDetails.h"
#include "kingdom/Kingdoms.h"
#include "savefile/Creatures.h"
#include "sound/Settings.h"
#include "spells/SpellsList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

using Opened = testfixture::OpenedSave;

namespace {

QList<QWidget*> Windows(AppForms& f) {
    return {f.MainForm,   f.QuitPrompt,        f.AboutEditor, f.AboutMakers, f.Settings,
            f.SpellsList, f.SaveChangesPrompt, f.ReadmeForm,  f.HeroDetails, f.Kingdoms};
}

// The two save windows, filled from the open save as their menu entries fill them.
bool FillSaveWindows(AppForms& f) {
    return f.HeroDetails->loadHero() && f.Kingdoms->loadKingdoms();
}

QString Plain(QString caption) {
    return caption.remove(QLatin1Char('&'));
}

// Each text a control shows, with a way to take it away and put it back (for the pixels).
struct Caption {
    QWidget* widget;
    QString text;
    QRect room; // where the text must fit, in the widget's coordinates
    std::function<void(const QString&)> set;
    int needed = -1; // the text's width, when the style draws it in a font of its own
};

QList<Caption> Captions(QWidget* window) {
    QList<Caption> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty()) continue; // a picture, or an empty status panel
            const int indent = std::max(label->indent(), 0);
            out.push_back({label, label->text(), label->contentsRect().adjusted(indent, 0, 0, 0),
                           [label](const QString& t) { label->setText(t); }});
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text().isEmpty()) continue; // a spinner's arrow
            QStyleOptionButton option;
            option.initFrom(button);
            QStyle::SubElement element = QStyle::SE_PushButtonContents;
            if (qobject_cast<QCheckBox*>(button)) element = QStyle::SE_CheckBoxContents;
            if (qobject_cast<QRadioButton*>(button)) element = QStyle::SE_RadioButtonContents;
            const QRect room = button->style()->subElementRect(element, &option, button);
            out.push_back({button, Plain(button->text()), room,
                           [button](const QString& t) { button->setText(t); }});
        } else if (auto* panel = qobject_cast<controls::VPanel*>(w)) {
            if (panel->caption().isEmpty()) continue;
            out.push_back({panel, panel->caption(), panel->captionRect(),
                           [panel](const QString& t) { panel->setCaption(t); }});
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            option.textAlignment = group->alignment();
            // The style sizes the title's place to the title (in a bold font, say); it must
            // stay inside the frame.
            const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                               QStyle::SC_GroupBoxLabel, group);
            const QRect frame = group->rect();
            out.push_back(
                {group, group->title(),
                 QRect(title.left(), frame.top(), frame.right() - 2 * title.left(), frame.height()),
                 [group](const QString& t) { group->setTitle(t); }, title.width()});
        }
    }
    return out;
}

// WCAG's relative luminance and contrast ratio.
double Luminance(QRgb c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette DarkPalette() {
    QPalette p;
    const QColor window(0x35, 0x35, 0x35), base(0x2A, 0x2A, 0x2A), text(0xEE, 0xEE, 0xEE);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Light, window.lighter(150));
    p.setColor(QPalette::Midlight, window.lighter(125));
    p.setColor(QPalette::Mid, window.darker(120));
    p.setColor(QPalette::Dark, window.darker(150));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::WindowText, text.darker(140));
    p.setColor(QPalette::Disabled, QPalette::Text, text.darker(140));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, text.darker(140));
    return p;
}

// The plain search a fitted font must agree with: every text measured at every spacing from
// the font's own down to 88 per cent, the first that fits taken, 88 when none does.
QFont FullSearch(const QComboBox& list, const QStringList& texts) {
    const int room = controls::ListTextRoom(list);
    QFont font = list.font();
    auto widest = [&] {
        int width = 0;
        for (const QString& text : texts)
            width = std::max(width, QFontMetrics(font).horizontalAdvance(text));
        return width;
    };
    for (int spacing = 99; spacing >= 88 && widest() > room; --spacing)
        font.setLetterSpacing(QFont::PercentageSpacing, spacing);
    return font;
}

QStringList CreatureNames() {
    QStringList names;
    for (const auto& creature : savefile::kCreatures)
        names << QString::fromLatin1(creature.name);
    return names;
}

QStringList FilterLabels(const QComboBox* list) {
    QStringList labels;
    for (int i = 0; i < list->count(); ++i)
        labels << list->itemText(i);
    return labels;
}

} // namespace

class AppearanceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }

    // Every caption of every window, shown with a save open, fits its control, and every
    // control its parent.
    void noCaptionIsCut() {
        Opened o;
        o.h.main()->statusLine()->setPanelText(1, TMainForm::kModified);
        QVERIFY(FillSaveWindows(o.h.forms()));
        int checked = 0;
        QStringList cut;
        for (QWidget* window : Windows(o.h.forms())) {
            window->show();
            for (const Caption& c : Captions(window)) {
                const QString what = window->windowTitle() + ": " + c.text;
                const QFontMetrics metrics(c.widget->font());
                const int needed = c.needed >= 0 ? c.needed : metrics.horizontalAdvance(c.text);
                if (needed > c.room.width())
                    cut << QStringLiteral("%1 (%2 of %3 pixels)")
                               .arg(what)
                               .arg(needed)
                               .arg(c.room.width());
                if (metrics.height() > c.room.height() + 1) cut << what + " (too low)";
                if (!c.widget->parentWidget()->rect().contains(c.widget->geometry()))
                    cut << what + " (runs out of its parent)";
                ++checked;
            }
            for (QComboBox* list : window->findChildren<QComboBox*>()) {
                if (!list->isVisibleTo(window) || list->count() == 0) continue;
                QStyleOptionComboBox option;
                option.initFrom(list);
                // The shown item is drawn a pixel inside each side of the edit field.
                const int room = list->style()
                                     ->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, list)
                                     .width() -
                                 2;
                const QFontMetrics metrics(list->font());
                for (int i = 0; i < list->count(); ++i)
                    if (metrics.horizontalAdvance(list->itemText(i)) > room)
                        cut << window->windowTitle() + ": " + list->itemText(i);
            }
            if (window != o.m) window->hide();
        }
        // The status bar's fixed texts, each in its panel.
        QLabel* panel0 = o.m->statusLine()->panel(0);
        const int room0 = panel0->contentsRect().width() - std::max(panel0->indent(), 0);
        for (const QString& text :
             {TMainForm::kDefaultHint, TMainForm::kFileHint, TMainForm::kDirectoryHint,
              QStringLiteral("Only numbers allowed!"), QStringLiteral("No changes made!"),
              QStringLiteral("Skills and armies saved"), QStringLiteral("Changes Abandoned"),
              ChangedByAnotherShort()})
            if (QFontMetrics(panel0->font()).horizontalAdvance(text) > room0) cut << text;
        QLabel* panel1 = o.m->statusLine()->panel(1);
        for (const QString& text : {TMainForm::kModified, TMainForm::kNotModified})
            if (QFontMetrics(panel1->font()).horizontalAdvance(text) >
                panel1->contentsRect().width() - std::max(panel1->indent(), 0))
                cut << text;
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("\n"))));
        QVERIFY2(checked >= 100, qPrintable(QString::number(checked))); // the book alone has 69
    }

    // The lists that are set tighter get the font the full search gives: in the window (the
    // army lists once a save is open), and at every width a list of creatures could have, so
    // that each spacing from the font's own down to the floor is the answer somewhere.
    void fittedListFontsAreThoseOfTheFullSearch() {
        Opened o;
        controls::VList probe; // the window's font, at full spacing
        probe.setFont(controls::SansSerifFont(11));
        QComboBox* filter = o.m->fileFilter();
        probe.resize(filter->size());
        QCOMPARE(filter->font(), FullSearch(probe, FilterLabels(filter)));
        probe.resize(o.m->creatureList(0)->size());
        const QFont army = FullSearch(probe, CreatureNames());
        QVERIFY(army.letterSpacing() != 0); // the names are wider than the list at full spacing
        for (int slot = 0; slot < savefile::kArmySlotCount; ++slot)
            QCOMPARE(o.m->creatureList(slot)->font(), army);

        std::set<qreal> spacings;
        for (int width = 60; width <= 160; ++width) {
            probe.resize(width, 21);
            const QFont fitted = controls::FittedListFont(probe, CreatureNames());
            QCOMPARE(fitted, FullSearch(probe, CreatureNames()));
            spacings.insert(fitted.letterSpacing());
        }
        QCOMPARE(spacings.size(), std::size_t(13)); // none, 99 ... 88
    }

    void readableUnderAnyPalette_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // The pixels a caption adds stand out from what lies under them.
    void readableUnderAnyPalette() {
        QFETCH(bool, dark);
        const QPalette previous = QApplication::palette();
        if (dark) QApplication::setPalette(DarkPalette());
        {
            Opened o;
            o.h.main()->statusLine()->setPanelText(1, TMainForm::kModified);
            QVERIFY(FillSaveWindows(o.h.forms()));
            QStringList unreadable;
            for (QWidget* window : Windows(o.h.forms())) {
                window->show();
                for (const Caption& c : Captions(window)) {
                    const QImage with = c.widget->grab().toImage();
                    c.set(QString());
                    const QImage without = c.widget->grab().toImage();
                    c.set(c.text);
                    double best = 0;
                    for (int y = 0; y < with.height(); ++y)
                        for (int x = 0; x < with.width(); ++x)
                            best = std::max(best, Contrast(with.pixel(x, y), without.pixel(x, y)));
                    if (best < 4.5)
                        unreadable << QStringLiteral("%1: %2 (contrast %3)")
                                          .arg(window->windowTitle(), c.text)
                                          .arg(best, 0, 'f', 1);
                }
                if (window != o.m) window->hide();
            }
            QApplication::setPalette(previous);
            QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1String("\n"))));
        }
    }
};

QTEST_MAIN(AppearanceTest)
#include "tst_Appearance.moc"
