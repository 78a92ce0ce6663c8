// The fix-and-flip report through the PDF sink, read back with poppler: the
// numbered pages, the results page line for line against FixFlipRows, the
// mortgages and cost lists of the details page in two page columns and on
// continuation pages, the co-owners' page, and a failing run. Then its dialog
// "Print Fix/Flip Report" offscreen: its settings file, the photo messages,
// the heading edits and a whole run with cover and photo pages.
#include "reports/fixflip_report.h"

#include "analysis/core/fixflip_rows.h"
#include "common/text/string_list.h"
#include "model/data_rec.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "tests/analysis/core/fixflip_worked_example.h"
#include "reports/engine/rp_base.h"
#include "reports/engine/rp_procs.h"
#include "tests/reports/property/print_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace {

// The lines of one page: words grouped by their baseline, joined by blanks.
QStringList pageLines(const QList<PdfWord>& words, int page) {
    // Keyed by the rounded bottom of the word, so bottoms from 99.5 up to just under 100.5 make
    // one line. The map's order gives the lines from top to bottom.
    std::map<int, QList<PdfWord>> byLine;
    for (const PdfWord& w : words)
        if (w.page == page)
            byLine[int(w.yMax + 0.5)].push_back(w);
    QStringList out;
    for (auto& [y, line] : byLine) {
        std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
        QStringList texts;
        for (const PdfWord& w : line)
            texts << w.text;
        out << texts.join(QLatin1Char(' '));
    }
    return out;
}

// Lines are joined by line breaks, so a phrase with blanks is found only when all of it stands on
// one line.
QString pageText(const QList<PdfWord>& words, int page) { return pageLines(words, page).join(QLatin1Char('\n')); }

class FixFlipReportTest : public PropReportTest {
protected:
    void TearDown() override {
        // Tests replace single parts of the run through fixFlipRunParts(). They are put back here,
        // even after a failed check, so that a part made to throw does not reach the next test.
        resetFixFlipRunParts();
        PropReportTest::TearDown();
    }
    // Runs the report without the dialog and gives the path of its PDF. With both flags false the
    // results page comes first, which is why the tests can look for it on page 1.
    QString print(const QString& name) {
        return pdfOf(name, [&] {
            TFixFlipRunContext ctx;
            ctx.GO = &go;
            EXPECT_TRUE(RunFixFlipReport(ctx, false, false));
        });
    }
};

// The rows computed for the same property are the expected text of page 1, so a change in
// FixFlipRows is followed without editing this test. Only the few fixed figures below are tied to
// the worked example.
TEST_F(FixFlipReportTest, ResultsPageIsTheRowsLineForLineAndTheDetailsPageFollows) {
    useProperty(FixFlipWorkedExample());
    const QString pdf = print(QStringLiteral("fixflip_worked.pdf"));
    ASSERT_EQ(pdfPageCount(pdf), 2);
    const QList<PdfWord> words = pdfWords(pdf);
    const QStringList page1 = pageLines(words, 1);
    const QString p1 = page1.join(QLatin1Char('\n'));
    EXPECT_TRUE(p1.contains(QStringLiteral("Fix and Flip Analysis, Page 1"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("NET PROCEEDS FROM SALE")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Prepared By")));

    // Every row with a description prints as one line: description, data, notes.
    int checked = 0;
    for (const TFixFlipRow& row : FixFlipRows(prop)) {
        const QString d = row.description.trimmed();
        if (d.isEmpty())
            continue;
        // Empty parts leave extra blanks, which simplified() removes: a heading without data or
        // notes is expected as the heading alone. The result must equal a whole printed line, not
        // just occur in one.
        const QString expected =
            QStringList{d, row.data.trimmed(), row.notes.simplified()}.join(QLatin1Char(' ')).simplified();
        EXPECT_TRUE(page1.contains(expected)) << expected.toStdString() << "\n" << p1.toStdString();
        ++checked;
    }
    // Guards against an empty or nearly empty list of rows, for which the loop above would pass
    // without checking anything.
    EXPECT_GT(checked, 20);
    // The worked example's figures.
    EXPECT_TRUE(page1.filter(QRegularExpression(QStringLiteral("^= Net Proceeds from Sale =\\$9,912( |$)"))).size() == 1)
        << p1.toStdString();
    // The pattern is tied to the beginning of the line, and the count of 1 excludes a second line
    // with the same start.
    EXPECT_TRUE(page1.filter(QRegularExpression(QStringLiteral("^Percent Return on Investment 15\\.3 %"))).size() == 1);

    const QString p2 = pageText(words, 2);
    for (const char* s : {"Fix and Flip Analysis, Page 2", "Mortgage 1", "Loan Amount $160,000",
                          "Down Payment $40,000", "Interest Rate", "Amorization Period", "Rehab Costs $20,000",
                          "Kitchen $20,000"})
        EXPECT_TRUE(p2.contains(QString::fromLatin1(s))) << s << "\n" << p2.toStdString();
    // The example has no second mortgage and fills only the rehab list, so the headings of the
    // others must be left out rather than printed over nothing.
    for (const char* s : {"Mortgage 2", "Other Purchase Costs", "Title and Escrow Sale Fees", "Marketing Expenses",
                          "Additional Sale Fees"})
        EXPECT_FALSE(p2.contains(QString::fromLatin1(s))) << s;
}

// Every section heading of the results page prints whole: the page picture
// has ink under the last word of each (a heading cut to a narrow tab keeps
// its text in the PDF but draws only its first letters).
TEST_F(FixFlipReportTest, EverySectionHeadingPrintsWhole) {
    useProperty(FixFlipWorkedExample());
    const QString pdf = print(QStringLiteral("fixflip_headings.pdf"));
    const QList<PdfWord> words = pdfWords(pdf);
    const QStringList page1 = pageLines(words, 1);
    // At this resolution a word's coordinates in points are also pixel positions in the picture,
    // so inkIn needs no scaling.
    constexpr int dpi = 72;  // one pixel a point, as the word boxes
    const QImage picture = pdfPageImage(pdf, 1, dpi);
    ASSERT_FALSE(picture.isNull());
    // Counts the dark pixels inside a word's box, leaving out its outermost row and column at the
    // top and left.
    const auto inkIn = [&](const PdfWord& w) {
        int dark = 0;
        for (int y = int(w.yMin) + 1; y < int(w.yMax); ++y)
            for (int x = int(w.xMin) + 1; x < int(w.xMax); ++x)
                dark += qGray(picture.pixel(x, y)) < 128;
        return dark;
    };
    // The last word is the one to look at, since a heading that is cut off loses its end first.
    const struct {
        const char* heading;
        const char* lastWord;
    } headings[] = {{"PRICE AND AFTER REPAIR VALUE", "VALUE"}, {"INITIAL INVESTMENT", "INVESTMENT"},
                    {"HOLD COSTS", "COSTS"},                   {"SALE COSTS", "COSTS"},
                    {"NET PROCEEDS FROM SALE", "SALE"},        {"RETURN ON INVESTMENT", "INVESTMENT"}};
    for (const auto& h : headings) {
        SCOPED_TRACE(h.heading);
        EXPECT_TRUE(page1.contains(QString::fromLatin1(h.heading)));
        // The heading's own line: its words in upper case, on the line of its first word.
        const QString first = QString::fromLatin1(h.heading).section(QLatin1Char(' '), 0, 0);
        bool found = false;
        // Words such as "COSTS" and "INVESTMENT" end more than one heading. The last word is
        // accepted only at the same height as the heading's first word and not left of it, and the
        // upper case keeps ordinary labels out.
        for (const PdfWord& start : words) {
            if (start.page != 1 || start.text != first)
                continue;
            for (const PdfWord& w : words)
                if (w.page == 1 && w.text == QLatin1String(h.lastWord) && std::abs(w.yMin - start.yMin) < 1 &&
                    w.xMin >= start.xMin) {
                    found = true;
                    EXPECT_GT(inkIn(w), 10) << "no ink under \"" << h.lastWord << "\" at x " << w.xMin;
                }
        }
        // Without this, a heading whose words were not found on one line would have had no ink
        // check and still pass.
        EXPECT_TRUE(found);
    }
}

// Which mortgage sections print: every mortgage with valid data unless the
// purchase is for cash, whatever its down payment (a first mortgage needs a
// down payment to be valid; a loan without one is a second mortgage alone).
TEST_F(FixFlipReportTest, MortgageSectionsByPurchaseAndRate) {
    struct Case {
        const char* name;
        // Applied to a fresh copy of the worked example, so no case carries over the changes of
        // another.
        std::function<void(TcfDataRec&)> change;
        const char* header;  // the section expected, or nullptr for none
        bool interestRate;
    };
    const Case cases[] = {
        {"financed", [](TcfDataRec&) {}, "Mortgage 1", true},
        {"cash purchase", [](TcfDataRec& dr) { dr.cf100PctDown = true; }, nullptr, false},
        {"no down payment on either",
         [](TcfDataRec& dr) {
             // Empties the first mortgage and puts the whole loan in the second, so the only
             // section expected is headed "Mortgage 2".
             ClearMtgKeepIDs(dr.cfMtgArr[1]);
             TMortgage& m2 = dr.cfMtgArr[2];
             m2.MtgType = TcfMtgType::FixedFullyAmortized;
             m2.MtgLoanAmountNotInclude = 200000;
             m2.MtgInterest = 6;
             m2.MtgAmortPeriod = 30;
             m2.MtgTerm = 30;
             m2.MtgPointsPct = 1;
         },
         "Mortgage 2", true},
        {"zero rate", [](TcfDataRec& dr) { dr.cfMtgArr[1].MtgInterest = 0; }, "Mortgage 1", false},
    };
    int i = 0;
    for (const Case& c : cases) {
        TProperty p = FixFlipWorkedExample();
        c.change(p.DR);
        useProperty(p);
        if (QLatin1String(c.name) == QLatin1String("no down payment on either")) {
            // Confirms that the data is what the case's name says: no mortgage with a down
            // payment, yet a second one that is valid. Otherwise a missing section could be the
            // fault of the setup.
            ASSERT_EQ(CountMtgsWithDownPmt(prop.DR), 0);
            ASSERT_TRUE(MtgDataValidNoMsg(2, prop.DR));
        }
        const QString pdf = print(QStringLiteral("fixflip_mtg%1.pdf").arg(++i));
        const QString p2 = pageText(pdfWords(pdf), 2);
        // Checks both ways: the section must be there when a heading is expected and absent when
        // it is nullptr. The blank after the word ties the search to a numbered heading such as
        // "Mortgage 1".
        EXPECT_EQ(p2.contains(QStringLiteral("Mortgage ")), c.header != nullptr) << c.name << "\n" << p2.toStdString();
        if (c.header) {
            EXPECT_TRUE(p2.contains(QString::fromLatin1(c.header))) << c.name;
            EXPECT_TRUE(p2.contains(QStringLiteral("Amorization Period"))) << c.name;
        }
        // At a rate of zero the section stays and only its interest line is dropped.
        EXPECT_EQ(p2.contains(QStringLiteral("Interest Rate")), c.interestRate) << c.name;
        // Printed in every case, which shows that page 2 was made even where it has no mortgage
        // section.
        EXPECT_TRUE(p2.contains(QStringLiteral("Rehab Costs"))) << c.name;
    }
}

TEST_F(FixFlipReportTest, FiveFullListsGoOnInTheRightColumnThenOnDetailsPagesEveryRowOnce) {
    TProperty p = FixFlipWorkedExample();
    TcfDataRec& dr = p.DR;
    // The pointers lead into p itself, so filling the lists through them changes the property that
    // is handed over afterwards.
    const std::pair<const char*, TdaDescAmountRecArr*> lists[] = {
        {"OPC", &dr.ffOtherPurchaseCostsRecArr}, {"TES", &dr.ffTitleEscrowSaleFeesRecArr},
        {"MKT", &dr.ffMarketingExpensesRecArr},  {"ASF", &dr.ffAdditionalSaleFeesRecArr},
        {"RHB", &dr.ffRehabRecArr}};
    QStringList all;
    for (const auto& [prefix, arr] : lists)
        for (int r = 1; r <= DescAmountRowCount; ++r) {
            // Gives "OPC-01", "OPC-02" and so on: unique, without blanks, so each is read back as
            // a single word that can be counted.
            const QString desc = QStringLiteral("%1-%2").arg(QString::fromLatin1(prefix)).arg(r, 2, 10, QLatin1Char('0'));
            (*arr)[r] = {desc, double(100 * r)};
            all << desc;
        }
    useProperty(p);
    const QString pdf = print(QStringLiteral("fixflip_long.pdf"));
    const int pages = pdfPageCount(pdf);
    EXPECT_GE(pages, 3);
    const QList<PdfWord> words = pdfWords(pdf);
    for (const QString& desc : all) {
        const auto n = std::count_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == desc; });
        // Exactly one: 0 would mean a row lost at a column or page break, 2 a row repeated there.
        EXPECT_EQ(n, 1) << desc.toStdString();
    }
    // Page 2 uses its right column; later pages carry the unnumbered title.
    const auto rightColumn = std::any_of(words.begin(), words.end(), [](const PdfWord& w) {
        // Six characters with a hyphen fit the codes made above, such as "MKT-07". An x above 300
        // points puts the word in the right half of the page.
        return w.page == 2 && w.xMin > 300 && w.text.contains(QLatin1Char('-')) && w.text.size() == 6;
    });
    EXPECT_TRUE(rightColumn);
    // The pages after the second are continuations: they carry the details title but take no
    // number, so ", Page" must not occur on them.
    for (int pg = 3; pg <= pages; ++pg) {
        const QString t = pageText(words, pg);
        EXPECT_TRUE(t.contains(QStringLiteral("Fix and Flip Analysis Details"))) << pg;
        EXPECT_FALSE(t.contains(QStringLiteral(", Page"))) << pg;
    }
    EXPECT_EQ(words.first().page, 1);
}

TEST_F(FixFlipReportTest, CoOwnersGetAThirdPageFromTheFirstLineWithAPercent) {
    TProperty p = FixFlipWorkedExample();
    // Each line is a name and a percent divided by a bar. The blank line at the start must not
    // keep the page from being printed, and Zed, with 0.0 between two real co-owners, must be left
    // out without ending the list.
    p.PropSLObj.TICSL = StringList{QStringLiteral(" |0.0"), QStringLiteral("Ann|40.0"), QStringLiteral("Zed|0.0"),
                                   QStringLiteral("Bob|60.0")};
    useProperty(p);
    const QString pdf = print(QStringLiteral("fixflip_tic.pdf"));
    ASSERT_EQ(pdfPageCount(pdf), 3);
    const QList<PdfWord> words = pdfWords(pdf);
    const QStringList p3 = pageLines(words, 3);
    const QString t3 = p3.join(QLatin1Char('\n'));
    EXPECT_TRUE(t3.contains(QStringLiteral("Fix and Flip Analysis, Page 3"))) << t3.toStdString();
    EXPECT_TRUE(t3.contains(QStringLiteral("Person Percent Initial Investment Net Profit"))) << t3.toStdString();
    // The blank after the name makes it match a whole first word only. An empty string means that
    // the person has no line, which is what the check on Zed relies on.
    const auto lineOf = [&](const QString& name) {
        for (const QString& l : p3)
            if (l.startsWith(name + QLatin1Char(' ')))
                return l;
        return QString();
    };
    EXPECT_TRUE(lineOf(QStringLiteral("Ann")).contains(QStringLiteral("40.0"))) << t3.toStdString();
    EXPECT_TRUE(lineOf(QStringLiteral("Bob")).contains(QStringLiteral("60.0")));
    EXPECT_TRUE(lineOf(QStringLiteral("Zed")).isEmpty());
    // The header comes before the first co-owner.
    EXPECT_LT(p3.indexOf(QRegularExpression(QStringLiteral("^Person"))), p3.indexOf(lineOf(QStringLiteral("Ann"))));
    // The results page stops before the co-owners.
    EXPECT_FALSE(pageText(words, 1).contains(QStringLiteral("Tenants in Common")));

    // The same co-owners with a cash purchase: the page is still the third, but the label of the
    // investment column changes.
    TProperty cash = p;
    cash.DR.cf100PctDown = true;
    useProperty(cash);
    const QString t = pageText(pdfWords(print(QStringLiteral("fixflip_tic_cash.pdf"))), 3);
    // The label wraps in its column: its words are there.
    for (const char* w : {"Initial", "Investment", "100%", "Down"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(w))) << w << "\n" << t.toStdString();
}

TEST_F(FixFlipReportTest, AFailingPartShowsItsMessageClearsTheFlagsAndShowsNoPreview) {
    useProperty(FixFlipWorkedExample());
    // Counts how often a finished report is handed on for output; after a failure that must not
    // happen even once.
    int sinkCalls = 0;
    reportServices().outputSink = [&](const RpDocument&) { ++sinkCalls; };
    // Begins a page before it throws, so the run fails with a report already partly made.
    fixFlipRunParts().report = [](TBaseReport& R, TFixFlipRunContext&) {
        rpNewPage(R);
        throw std::runtime_error("details failed");
    };
    TFixFlipRunContext ctx;
    ctx.GO = &go;
    // The exception must be caught inside the run and turned into false; if it escaped, the test
    // itself would end here.
    EXPECT_FALSE(RunFixFlipReport(ctx, false, false));
    EXPECT_EQ(sinkCalls, 0);
    // Both flags must be cleared on the failing path too, since they outlive the run.
    EXPECT_FALSE(cfRec.PrintingReports);
    EXPECT_FALSE(cfRec.PrintingChartShowHidePoints);
    // Has to stop the test when there is no message, because last() on an empty list is not
    // allowed.
    ASSERT_FALSE(testMessages().texts().isEmpty());
    EXPECT_TRUE(testMessages().texts().last().startsWith(QStringLiteral("Exception: PrintFixFlipReport")));
    EXPECT_TRUE(testMessages().texts().last().contains(QStringLiteral("details failed")));
}

// ---- The dialog

class PrintFixFlipFormTest : public FixFlipReportTest {
protected:
    // The base class goes first, as it prepares the folder and the property used here. The
    // settings folder is only named, not created.
    void SetUp() override {
        FixFlipReportTest::SetUp();
        useProperty(FixFlipWorkedExample());
        folder = dir.filePath(QStringLiteral("IniFiles"));
    }
    // Opens the dialog as the program would and lets it settle before a test looks at it. Its
    // callbacks count into hides and shows, so the dialog has to be gone before the fixture is.
    std::unique_ptr<TcfPrintFixFlipForm> open() {
        TPrintFormHost host;
        host.settingsFolder = folder;
        host.hideMainForm = [this] { ++hides; };
        host.showMainFormAgain = [this] { ++shows; };
        auto f = std::make_unique<TcfPrintFixFlipForm>(go, host);
        f->show();
        QApplication::processEvents();
        return f;
    }
    QCheckBox* cb(TcfPrintFixFlipForm& f, const char* n) { return f.ctrl<QCheckBox>(QString::fromLatin1(n)); }
    QLineEdit* ed(TcfPrintFixFlipForm& f, const char* n) { return f.ctrl<QLineEdit>(QString::fromLatin1(n)); }
    // Gives an empty string when the file does not exist or cannot be opened, so a check for its
    // contents fails instead of crashing.
    QString iniText() const {
        QFile f(folder + QStringLiteral("/cfPrintFixFlipFm.ini"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString folder;
    int hides = 0, shows = 0;
};

TEST_F(PrintFixFlipFormTest, DefaultsThenEveryStateSurvivesTheSettingsFile) {
    // Three photos, enough for the photo box to stay checked by itself. Finding it unchecked later
    // can then only come from the settings file.
    makePictures(3);
    {
        auto f = open();
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Print Fix/Flip Report"));
        EXPECT_EQ(hides, 1);
        EXPECT_TRUE(cb(*f, "CoverPageCB")->isChecked());
        EXPECT_TRUE(cb(*f, "AdditionalPhotosCB")->isChecked());
        EXPECT_EQ(f->propPhotoCount(), 3);
        EXPECT_EQ(ed(*f, "ptHeadingEdit")->text(), QStringLiteral("Real Estate Investment Analysis"));
        for (const char* n : {"ptSubHdgEdit1", "ptSubHdgEdit2", "ptSubHdgEdit3"})
            EXPECT_TRUE(ed(*f, n)->text().isEmpty()) << n;
        ed(*f, "ptHeadingEdit")->setText(QStringLiteral("Flip Plan"));
        ed(*f, "ptSubHdgEdit3")->setText(QStringLiteral("Spring"));
        cb(*f, "AdditionalPhotosCB")->setChecked(false);
        cb(*f, "CoverPageCB")->setChecked(false);
        // Without a cover page its four edits are disabled, but their text is kept and must still
        // be saved.
        for (const char* n : {"ptHeadingEdit", "ptSubHdgEdit1", "ptSubHdgEdit2", "ptSubHdgEdit3"})
            EXPECT_FALSE(ed(*f, n)->isEnabled()) << n;
        // Closing without printing saves the settings as well: the file read below was written by
        // this dialog.
        f->reject();
        EXPECT_EQ(shows, 1);
    }
    const QString ini = iniText();
    EXPECT_TRUE(ini.contains(QStringLiteral("[cfPrintFixFlipFm]")));
    // Each key must be found further on than the one before, which checks the order as well as the
    // presence. A missing key gives -1, which is never greater than last.
    int last = -1;
    for (const QString& key : PrintFixFlipFmSavedControls()) {
        const int at = ini.indexOf(key + QLatin1Char('='));
        EXPECT_GT(at, last) << key.toStdString();
        last = at;
    }
    auto f = open();
    EXPECT_FALSE(cb(*f, "CoverPageCB")->isChecked());
    EXPECT_FALSE(cb(*f, "AdditionalPhotosCB")->isChecked());
    EXPECT_EQ(ed(*f, "ptHeadingEdit")->text(), QStringLiteral("Flip Plan"));
    EXPECT_EQ(ed(*f, "ptSubHdgEdit3")->text(), QStringLiteral("Spring"));
    // The disabled state is not set by the test this time; it has to follow from the restored
    // check box.
    EXPECT_FALSE(ed(*f, "ptHeadingEdit")->isEnabled());
    f->ctrl<QPushButton>(QStringLiteral("ClearSubHdgBtn"))->click();
    EXPECT_TRUE(ed(*f, "ptSubHdgEdit3")->text().isEmpty());
    f->reject();
}

TEST_F(PrintFixFlipFormTest, TheHeadingEditsShowTheirWholeText) {
    auto f = open();
    // The second and third texts are longer than the default heading, so an edit just wide enough
    // for the default does not pass.
    const struct {
        const char* edit;
        const char* text;
    } cases[] = {{"ptHeadingEdit", "Real Estate Investment Analysis"},
                 {"ptHeadingEdit", "Real Estate Investment Analysis of the Maple"},
                 {"ptSubHdgEdit1", "Asking price $1,250,000, June 2026"}};
    for (const auto& c : cases) {
        QLineEdit* e = ed(*f, c.edit);
        e->setText(QString::fromLatin1(c.text));
        // Gives the dialog the chance to adjust its layout to the new text before the width is
        // measured.
        QApplication::processEvents();
        // The text with the frame's and the text margins' room.
        EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->text()) + 8) << c.edit << " " << c.text;
    }
    f->reject();
}

// Additional photos need at least two pictures. With fewer the box opens unchecked, and checking
// it brings the message and unchecks it again.
TEST_F(PrintFixFlipFormTest, FewPhotosUncheckTheBoxWithTheirMessage) {
    struct Case {
        int photos;
        const char* message;
    };
    for (const Case& c : {Case{0, "No property photos exist"}, Case{1, "Only one property photo exists"},
                          Case{2, nullptr}}) {
        makePictures(c.photos);
        QFile::remove(folder + QStringLiteral("/cfPrintFixFlipFm.ini"));  // each case from the defaults
        // Cleared before the dialog opens, so with two photos the check for no messages covers the
        // opening as well as the clicks.
        testMessages().clear();
        auto f = open();
        EXPECT_EQ(f->propPhotoCount(), c.photos);
        QCheckBox* photos = cb(*f, "AdditionalPhotosCB");
        EXPECT_EQ(photos->isChecked(), c.photos >= 2) << c.photos;
        // Unchecked first because setChecked(true) on a box that is already checked signals
        // nothing, and the case of two photos would then test no change at all.
        photos->setChecked(false);
        photos->setChecked(true);
        if (c.message) {
            EXPECT_TRUE(testMessages().has(QString::fromLatin1(c.message))) << c.photos;
            EXPECT_FALSE(photos->isChecked());
        } else {
            EXPECT_TRUE(testMessages().texts().isEmpty());
            EXPECT_TRUE(photos->isChecked());
        }
        f->reject();
    }
}

// First a run that succeeds, then a failing one in the same dialog, which shows that the dialog
// remains usable after the first.
TEST_F(PrintFixFlipFormTest, ARunPrintsCoverPhotosAndReportAndAFailureKeepsTheDialog) {
    makePictures(2);
    auto f = open();
    ed(*f, "ptHeadingEdit")->setText(QStringLiteral("Maple Flip"));
    const QString pdf = pdfOf(QStringLiteral("fixflip_dialog.pdf"), [&] { EXPECT_TRUE(f->PreviewBtnClick()); });
    EXPECT_EQ(pdfPageCount(pdf), 4);  // cover, one photo page, results, details
    const QList<PdfWord> words = pdfWords(pdf);
    EXPECT_TRUE(pageText(words, 1).contains(QStringLiteral("Maple Flip")));
    EXPECT_TRUE(pageText(words, 2).contains(QStringLiteral("Photo 2")));
    // The report counts its own pages, so the third page of the PDF, after the cover and the
    // photos, is its Page 1.
    EXPECT_TRUE(pageText(words, 3).contains(QStringLiteral("Fix and Flip Analysis, Page 1")));
    EXPECT_TRUE(pageText(words, 4).contains(QStringLiteral("Fix and Flip Analysis, Page 2")));
    EXPECT_FALSE(cfRec.PrintingReports);

    int sinkCalls = 0;
    // Replaces the PDF output by a counter, and the photo part by one that throws. The failure
    // thus comes before the results and details pages are reached.
    reportServices().outputSink = [&](const RpDocument&) { ++sinkCalls; };
    fixFlipRunParts().photos = [](TBaseReport&, TFixFlipRunContext&) { throw std::runtime_error("photos failed"); };
    testMessages().clear();
    EXPECT_FALSE(f->PreviewBtnClick());
    EXPECT_EQ(sinkCalls, 0);
    // After a failure the dialog stays open so that the user can try again; the test closes it
    // itself at the end.
    EXPECT_TRUE(f->isVisible());
    ASSERT_FALSE(testMessages().texts().isEmpty());
    EXPECT_TRUE(testMessages().texts().last().startsWith(QStringLiteral("Exception: PrintFixFlipReport")));
    f->reject();
}

}  // namespace
