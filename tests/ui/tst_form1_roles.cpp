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

    void everyNameOfTheTableIsInTheWindow() {
        for (const ControlRole& c : kControlRoles) {
            const QString name = qs(c.objectName);
            const QList<QObject*> found = w->findChildren<QObject*>(name);
            if (c.count == 0) {
                QVERIFY2(found.size() == 1, qPrintable(name));
                QVERIFY2(!found[0]->property("index").isValid(), qPrintable(name));
                continue;
            }
            QVERIFY2(found.size() == c.count, qPrintable(name));
            QList<int> indexes;
            for (QObject* o : found) {
                bool ok = false;
                indexes << o->property("index").toInt(&ok);
                QVERIFY2(ok, qPrintable(name));
            }
            std::sort(indexes.begin(), indexes.end());
            for (int i = 0; i < c.count; ++i)
                QCOMPARE(indexes[i], i);
        }
    }

    void rolesAndObjectNamesAreOneToOne() {
        QSet<QString> roles, names;
        for (const ControlRole& c : kControlRoles) {
            QVERIFY2(!roles.contains(qs(c.role)), qPrintable(qs(c.role)));
            QVERIFY2(!names.contains(qs(c.objectName)), qPrintable(qs(c.objectName)));
            roles << qs(c.role);
            names << qs(c.objectName);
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
            {"gridView", objectsOf(w->Label10)},
            {"optionsFrame", objectsOf(w->Frame1)},
            {"presetButtons", objectsOf(w->Command10)},
            {"invertButton", objectsOf(w->Command27)},
            {"layoutButtons", objectsOf(w->Command5)},
            {"openButton", objectsOf(w->Command1)},
            {"saveButton", objectsOf(w->Command2)},
            {"saveAsButton", objectsOf(w->Command11)},
            {"assemblyButton", objectsOf(w->Command3)},
            {"c51Button", objectsOf(w->Command4)},
            {"firmwarePanelButton", objectsOf(w->Command6)},
            {"downloadPanelButton", objectsOf(w->Command8)},
            {"noteLabels", objectsOf(w->Label11)},
            {"codeBox", objectsOf(w->Text2)},
            {"previewView", objectsOf(w->Picture1)},
            {"contentFrame", objectsOf(w->Frame2)},
            {"placementButtons", objectsOf(w->Command9)},
            {"sizeViewButton", objectsOf(w->Command24)},
            {"segmentTextBox", objectsOf(w->Text1)},
            {"fontList", objectsOf(w->List1)},
            {"contentSliders", objectsOf(w->Slider1)},
            {"colourModeLabel", objectsOf(w->Label14)},
            {"colourSwatch", objectsOf(w->Label15)},
            {"segmentTabs", objectsOf(w->Label9)},
            {"areaHeightLabel", objectsOf(w->Label8)},
            {"fontSizeLabel", objectsOf(w->Label5)},
            {"textContentLabel", objectsOf(w->Label6)},
            {"sizeLineLabel", objectsOf(w->Label7)},
            {"editPanel", objectsOf(w->Frame3)},
            {"singleLineCheck", objectsOf(w->Check1)},
            {"editTextBox", objectsOf(w->Text4)},
            {"editNoteLabel", objectsOf(w->Label12)},
            {"editCountLabel", objectsOf(w->Label13)},
            {"editOkButton", objectsOf(w->Command12)},
            {"firmwarePanel", objectsOf(w->Frame5)},
            {"firmwareKindButtons", objectsOf(w->Command7)},
            {"firmwareCloseButton", objectsOf(w->Command13)},
            {"downloadPanel", objectsOf(w->Frame6)},
            {"downloadButtons", objectsOf(w->Command14)},
            {"portBox", objectsOf(w->Combo7)},
            {"baudBox", objectsOf(w->Combo1)},
            {"downloadLabels", objectsOf(w->Label17)},
            {"portDeviceLabel", objectsOf(w->Label18)},
            {"progressBox", objectsOf(w->Picture3)},
            {"progressFrame", objectsOf(w->Frame4)},
            {"progressLabels", objectsOf(w->Label16)},
            {"renderSurface", objectsOf(w->Picture2)},
            {"hexString", objectsOf(w->Text3)},
            {"tickerTimer", objectsOf(w->Timer1)},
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
                    QCOMPARE(objects[i]->property("index").toInt(), i);
            }
        }
    }
};

QTEST_MAIN(TstForm1Roles)
#include "tst_form1_roles.moc"
