// The main road on a real X display (run under xvfb-run with the xcb
// platform), driven by mouse and keyboard as a user would: the first start
// on an empty documents folder ("No Data" -> "Create a database", "Welcome"
// -> a name typed), the property list, "Data Analysis" -> the APOD page with
// its figures, "Data Entry" -> Financing -> "Edit Loan" -> Cancel, and
// File > Print -> "Print Reports" -> the preview -> "Export PDF". A picture
// of the whole screen is kept for every step in tests/desktop_road/ of the
// build folder, with the exported report and its pages as pictures.
#include "analysis/pages/apod_page.h"
#include "app/wiring/main_window_pages.h"
#include "analysis/pages/panel_widget.h"
#include "app/main_window.h"
#include "tests/app/first_start.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using first_start::FirstStart;
using first_start::pressMessageButton;
using first_start::whenModalShows;

namespace {

const QString kShots = QStringLiteral(QA_BINARY_DIR "/tests/desktop_road/");

// The whole screen as the X server shows it, once what is pending is drawn.
void screenshot(const QString& name, QStringList& taken) {
    QTest::qWait(300);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QString path = kShots + name + QStringLiteral(".png");
    EXPECT_TRUE(screen->grabWindow(0).save(path)) << path.toStdString();
    taken << name;
}

void click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    QTest::qWait(50);
}

void clickTab(QTabWidget* tabs, int index) {
    ASSERT_NE(tabs, nullptr);
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    QTest::qWait(50);
}

// Opens a menu of the menu bar by a click on its title and clicks its item.
void clickMenuItem(TcfTabFm& fm, const QString& menuName, const QString& itemName) {
    QMenu* menu = fm.menu(menuName);
    QAction* item = fm.menuItem(itemName);
    ASSERT_TRUE(menu && item);
    QMenuBar* bar = fm.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
    QTest::qWait(200);
    ASSERT_TRUE(menu->isVisible()) << "the menu did not open";
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
}

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(DesktopRoad, FirstStartAnalysisLoanEditorAndPdfByMouseAndKeyboard) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under xvfb-run with QT_QPA_PLATFORM=xcb";
    QDir(kShots).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(kShots));
    const QString pdf = kShots + QStringLiteral("report.pdf");

    FirstStart start;
    QStringList taken;
    QString address;
    bool editorShown = false;
    bool previewShown = false;
    // Only the export may ask something (a report of that name exists): yes.
    // A new user has no name and address for the reports yet: the print
    // command asks first, and the road prints without them.
    bool askedUserData = false;
    start.answer = [&](QWidget* dialog) {
        if (dialog->windowTitle() != QLatin1String("Blank User Data"))
            return false;
        askedUserData = true;
        return pressMessageButton(dialog, QStringLiteral("Print without my personal data"));
    };
    const int rc = start.run([&](TcfTabFm& fm) {
        // The list, the first property shown.
        QTreeWidget* tree = fm.PropTree();
        ASSERT_GT(tree->topLevelItemCount(), 0);
        address = fm.FProp->DR.cfAddress;
        EXPECT_TRUE(address.startsWith(QStringLiteral("100 Aspen"))) << address.toStdString();
        screenshot(QStringLiteral("01_property_list"), taken);

        // "Data Analysis": the APOD page with its figures.
        click(fm.ctrl<QAbstractButton>(QStringLiteral("DataAnalysisBtn")));
        EXPECT_EQ(fm.tabControl(QStringLiteral("BtnNotebook"))->currentIndex(), 1);
        EXPECT_EQ(fm.tabControl(QStringLiteral("DataAnalysisTabControl"))->currentIndex(), 0);
        ApodPage* apod = ApodPageOf(fm);
        ASSERT_NE(apod, nullptr);
        EXPECT_TRUE(apod->isVisible());
        using P = ApodViewModel;
        for (P::Panel p : {P::NetOpIncome, P::DebtService}) {
            PanelWidget* panel = apod->panelWidget(p);
            ASSERT_NE(panel, nullptr);
            int figures = 0;
            for (int k = 0; k < panel->rowCount(); ++k)
                if (panel->valueLabel(k)->isVisible() && panel->valueLabel(k)->text().contains(QLatin1Char('$')))
                    ++figures;
            EXPECT_GT(figures, 0) << "a panel of the APOD page shows no figure";
        }
        screenshot(QStringLiteral("02_apod"), taken);

        // "Data Entry" -> Financing -> "Edit Loan" -> the first mortgage's editor -> Cancel.
        click(fm.ctrl<QAbstractButton>(QStringLiteral("DataEntryBtn")));
        EXPECT_EQ(fm.tabControl(QStringLiteral("BtnNotebook"))->currentIndex(), 0);
        clickTab(fm.tabControl(QStringLiteral("DataEntryTabControl")), 1);
        screenshot(QStringLiteral("03_financing"), taken);
        whenModalShows(QStringLiteral("TcfEdMtgBuyer1Fm"), [&](QWidget* editor) {
            editorShown = true;
            screenshot(QStringLiteral("04_edit_loan"), taken);
            click(editor->findChild<QPushButton*>(QStringLiteral("CancelBtn")));
        });
        click(fm.ctrl<QPushButton>(QStringLiteral("EditBuyerMtgBtn1")));
        QTest::qWait(100);
        EXPECT_TRUE(editorShown) << "Edit Loan opened no editor";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

        // File > Print -> "Print Reports": the annual report -> the preview -> "Export PDF".
        whenModalShows(QStringLiteral("TcfPrintForm"), [&](QWidget* form) {
            QTest::qWait(200);
            screenshot(QStringLiteral("05_print_reports"), taken);
            auto* annual = form->findChild<QCheckBox*>(QStringLiteral("AnnualReportCB"));
            ASSERT_NE(annual, nullptr);
            if (!annual->isChecked())
                click(annual);
            EXPECT_TRUE(annual->isChecked());
            whenModalShows(QStringLiteral("RpPreviewDialog"), [&](QWidget* preview) {
                previewShown = true;
                QTest::qWait(300);
                screenshot(QStringLiteral("06_preview"), taken);
                whenModalShows(QStringLiteral("QFileDialog"), [&](QWidget* files) {
                    screenshot(QStringLiteral("07_export_pdf"), taken);
                    auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    ASSERT_NE(name, nullptr);
                    name->setFocus();
                    name->selectAll();
                    QTest::keyClicks(name, pdf);
                    QTest::keyClick(name, Qt::Key_Return);
                });
                click(preview->findChild<QAbstractButton*>(QStringLiteral("exportPdfBtn")));
                QTest::qWait(200);
                QTest::keyClick(preview, Qt::Key_Escape);
            });
            click(form->findChild<QPushButton*>(QStringLiteral("PreviewBtn")));
            QTest::qWait(200);
            if (QApplication::activeModalWidget() == form)
                QTest::keyClick(form, Qt::Key_Escape);
        });
        clickMenuItem(fm, QStringLiteral("FileMenu"), QStringLiteral("PrintMenu"));
        QTest::qWait(200);
        EXPECT_TRUE(askedUserData) << "the print command did not ask for the user's data";
        EXPECT_TRUE(previewShown) << "no preview showed";
        screenshot(QStringLiteral("08_back_at_the_window"), taken);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(taken.size(), 8) << taken.join(QStringLiteral(", ")).toStdString();

    // The exported report: the property's annual report, its first page kept as a picture.
    ASSERT_TRUE(QFileInfo::exists(pdf)) << "no PDF was exported";
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Annual Report, Year 1"))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(address.left(9))) << address.toStdString();
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf, kShots + QStringLiteral("09_report_page")});
    EXPECT_GE(QDir(kShots).entryList({QStringLiteral("09_report_page*.png")}).size(), 2) << "the cover and the annual report";
}
