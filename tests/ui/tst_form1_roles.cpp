// The control table: every objectName it lists is in the real window, arrays
// with each index once, each role names the member that holds the control, and
// no control carries an original-style name that the table does not list.
#include "ui/clicklabel.h"
#include "ui/controlroles.h"
#include "ui/gridwidget.h"
#include "ui/previewwidget.h"
#include "windowtest.h"
#include <QRegularExpression>
#include <QTimer>
#include <QtWidgets>

using namespace led;
using namespace led::test;
using controls::ControlRole;
using controls::kControlRoles;

namespace {

QString qs(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

template <typename T> QList<QObject*> objectsOf(T* member) {
    return {member};
}
template <typename T, std::size_t N> QList<QObject*> objectsOf(const std::array<T*, N>& members) {
    QList<QObject*> out;
    for (T* m : members)
        out << m;
    return out;
}

} // namespace

class TstForm1Roles : public WindowTest {
    Q_OBJECT
  private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    // An objectName's elements carry the indexes 0..n-1 once each, n being what its roles hold.
    void everyNameOfTheTableIsInTheWindow() {
        QMap<QString, int> elements; // -1: a single control without an index
        for (const ControlRole& c : kControlRoles)
            elements[qs(c.objectName)] += c.count == 0 ? -1 : c.count;
        for (auto e = elements.cbegin(); e != elements.cend(); ++e) {
            const QString& name = e.key();
            const QList<QObject*> found = w->findChildren<QObject*>(name);
            if (e.value() < 0) {
                QVERIFY2(e.value() == -1 && found.size() == 1, qPrintable(name));
                QVERIFY2(!found[0]->property("index").isValid(), qPrintable(name));
                continue;
            }
            QVERIFY2(found.size() == e.value(), qPrintable(name));
            QList<int> indexes;
            for (QObject* o : found) {
                bool ok = false;
                indexes << o->property("index").toInt(&ok);
                QVERIFY2(ok, qPrintable(name));
            }
            std::sort(indexes.begin(), indexes.end());
            for (int i = 0; i < e.value(); ++i)
                QCOMPARE(indexes[i], i);
        }
    }

    // Each role once; an objectName has one role, or several that divide its indexes.
    void rolesAndObjectNamesAreOneToOne() {
        QSet<QString> roles;
        QMap<QString, QList<const ControlRole*>> byName;
        for (const ControlRole& c : kControlRoles) {
            QVERIFY2(!roles.contains(qs(c.role)), qPrintable(qs(c.role)));
            roles << qs(c.role);
            byName[qs(c.objectName)] << &c;
        }
        for (auto n = byName.cbegin(); n != byName.cend(); ++n) {
            if (n.value().size() == 1) {
                QVERIFY2(n.value()[0]->firstIndex == 0, qPrintable(n.key()));
                continue;
            }
            int next = 0;
            for (const ControlRole* c : n.value()) {
                QVERIFY2(c->count > 0 && c->firstIndex == next, qPrintable(qs(c->role)));
                next += c->count;
            }
        }
    }

    void noOriginalNameOutsideTheTable() {
        static const QRegularExpression original(QStringLiteral("^[A-Z][a-z]+[0-9]+(_[0-9]+)?$"));
        QSet<QString> names;
        for (const ControlRole& c : kControlRoles)
            names << qs(c.objectName);
        names << QStringLiteral("Form1");
        for (const QObject* o : w->findChildren<QObject*>()) {
            if (original.match(o->objectName()).hasMatch())
                QVERIFY2(names.contains(o->objectName()), qPrintable(o->objectName()));
        }
    }

    // Each role is the member that holds its controls, in index order.
    void eachRoleIsItsMember() {
        const QList<std::pair<const char*, QList<QObject*>>> members = {
            {"gridView", objectsOf(w->gridView)},
            {"optionsFrame", objectsOf(w->optionsFrame)},
            {"presetButtons", objectsOf(w->presetButtons)},
            {"invertButton", objectsOf(w->invertButton)},
            {"layoutButtons", objectsOf(w->layoutButtons)},
            {"openButton", objectsOf(w->openButton)},
            {"saveButton", objectsOf(w->saveButton)},
            {"saveAsButton", objectsOf(w->saveAsButton)},
            {"assemblyButton", objectsOf(w->assemblyButton)},
            {"c51Button", objectsOf(w->c51Button)},
            {"firmwarePanelButton", objectsOf(w->firmwarePanelButton)},
            {"downloadPanelButton", objectsOf(w->downloadPanelButton)},
            {"noteLabels", objectsOf(w->noteLabels)},
            {"codeBox", objectsOf(w->codeBox)},
            {"previewView", objectsOf(w->previewView)},
            {"contentFrame", objectsOf(w->contentFrame)},
            {"placementButtons", objectsOf(w->placementButtons)},
            {"sizeViewButton", objectsOf(w->sizeViewButton)},
            {"segmentTextBox", objectsOf(w->segmentTextBox)},
            {"fontList", objectsOf(w->fontList)},
            {"colourSwitches", objectsOf(w->colourSwitches)},
            {"fontSizeSlider", objectsOf(w->fontSizeSlider)},
            {"areaHeightSlider", objectsOf(w->areaHeightSlider)},
            {"colourModeLabel", objectsOf(w->colourModeLabel)},
            {"colourSwatch", objectsOf(w->colourSwatch)},
            {"segmentTabs", objectsOf(w->segmentTabs)},
            {"areaHeightLabel", objectsOf(w->areaHeightLabel)},
            {"fontSizeLabel", objectsOf(w->fontSizeLabel)},
            {"textContentLabel", objectsOf(w->textContentLabel)},
            {"sizeLineLabel", objectsOf(w->sizeLineLabel)},
            {"editPanel", objectsOf(w->editPanel)},
            {"singleLineCheck", objectsOf(w->singleLineCheck)},
            {"editTextBox", objectsOf(w->editTextBox)},
            {"editNoteLabel", objectsOf(w->editNoteLabel)},
            {"editCountLabel", objectsOf(w->editCountLabel)},
            {"editOkButton", objectsOf(w->editOkButton)},
            {"firmwarePanel", objectsOf(w->firmwarePanel)},
            {"firmwareKindButtons", objectsOf(w->firmwareKindButtons)},
            {"firmwareCloseButton", objectsOf(w->firmwareCloseButton)},
            {"downloadPanel", objectsOf(w->downloadPanel)},
            {"downloadButtons", objectsOf(w->downloadButtons)},
            {"portBox", objectsOf(w->portBox)},
            {"baudBox", objectsOf(w->baudBox)},
            {"downloadLabels", objectsOf(w->downloadLabels)},
            {"portDeviceLabel", objectsOf(w->portDeviceLabel)},
            {"baudLabel", objectsOf(w->baudLabel)},
            {"progressBox", objectsOf(w->progressBox)},
            {"progressFrame", objectsOf(w->progressFrame)},
            {"progressLabels", objectsOf(w->progressLabels)},
            {"renderSurface", objectsOf(w->renderSurface)},
            {"hexString", objectsOf(w->hexString)},
            {"tickerTimer", objectsOf(w->tickerTimer)},
            {"simulateButton", objectsOf(w->simulateButton)},
            {"fontTableButton", objectsOf(w->fontTableButton)},
            {"pictureModeButton", objectsOf(w->pictureModeButton)},
            {"fitPictureButton", objectsOf(w->fitPictureButton)},
            {"codeOptionsButton", objectsOf(w->codeOptionsButton)},
            {"codeFormatAction", objectsOf(w->codeFormatAction)},
            {"pasteTableAction", objectsOf(w->pasteTableAction)},
            {"identifyAction", objectsOf(w->identifyAction)},
            {"undoAction", objectsOf(w->undoAction)},
            {"redoAction", objectsOf(w->redoAction)},
            {"firmwareResultLabel", objectsOf(w->firmwareResultLabel)},
        };
        QCOMPARE(members.size(), qsizetype(kControlRoles.size()));
        for (const auto& [role, objects] : members) {
            const auto it = std::find_if(kControlRoles.begin(), kControlRoles.end(),
                                         [&](const ControlRole& c) { return c.role == role; });
            QVERIFY2(it != kControlRoles.end(), role);
            QCOMPARE(objects.size(), qsizetype(std::max(it->count, 1)));
            for (int i = 0; i < objects.size(); ++i) {
                QVERIFY2(objects[i], role);
                QCOMPARE(objects[i]->objectName(), qs(it->objectName));
                if (it->count > 0)
                    QCOMPARE(objects[i]->property("index").toInt(), it->firstIndex + i);
            }
        }
    }
};

QTEST_MAIN(TstForm1Roles)
#include "tst_form1_roles.moc"
