// The cover page and the photo pages, printed to PDF and read back.

#include "reports/property/cover_photo_pages.h"
#include "tests/reports/property/print_test_support.h"

#include "reports/engine/rp_base.h"

namespace {

// Prints a cover page or the photo pages of the fixture's property into a PDF and checks what
// pdftotext and a page image give back. Each helper builds the report and shows it inside the
// callback handed to pdfOf, then returns the path for the tests to read. The helpers print the
// fixture's state as it stands, so a test must change the property, the agent or the pictures
// before it calls them. Positions are in points, 72 to the inch, on a page 612 wide.
class CoverPhotoTest : public PropReportTest {
protected:
    // A null image prints the cover without a photo. The pointer is only borrowed, so the caller's
    // QImage must outlive the call.
    QString cover(const QString& name, const QString& heading, const QStringList& subs, const QImage* image) {
        return pdfOf(name, [&] {
            TBaseReport R;
            PrintCoverPage(R, go, image, heading, subs);
            R.ShowReport();
        });
    }
    QString photos(const QString& name) {
        return pdfOf(name, [&] {
            TBaseReport R;
            PrintPropertyPhotos(R, prop, mainDb());
            R.ShowReport();
        });
    }
};

TEST_F(CoverPhotoTest, CoverPageLinesAndBlankHeadings) {
    struct Case {
        QString heading;
        QStringList subs;
        QStringList present;
        // Counts only the titles that are not blank: a heading of three blanks with the subs ""
        // and "Only Sub" gives 1.
        int lineCountBeforeDesc;  // lines printed above the property description
    };
    const Case cases[] = {
        {QStringLiteral("Real Estate Investment Analysis"),
         {QStringLiteral("Price $200,000"), QStringLiteral("June 2024")},
         {"Real Estate Investment Analysis", "Price $200,000", "June 2024"},
         3},
        {QStringLiteral("   "), {QString(), QStringLiteral("Only Sub")}, {"Only Sub"}, 1},
        {QString(), {QString(), QString()}, {}, 0},
    };
    int i = 0;
    for (const Case& k : cases) {
        const QString path = cover(QStringLiteral("cover%1.pdf").arg(i++), k.heading, k.subs, nullptr);
        ASSERT_EQ(pdfPageCount(path), 1);
        const QString text = pdfText(path);
        for (const QString& p : k.present)
            EXPECT_TRUE(text.contains(p)) << p.toStdString();
        for (const QString& p : {QStringLiteral("Duplex near the park"), QStringLiteral("12 Oak St"),
                                 QStringLiteral("Springfield IL 62701"), QStringLiteral("Report Prepared By"),
                                 QStringLiteral("Pat Preparer"), QStringLiteral("Oakline Realty")})
            EXPECT_TRUE(text.contains(p)) << p.toStdString();
        // Without a photo the property lines follow the titles directly.
        const QList<PdfWord> words = pdfWords(path);
        const PdfWord desc = pdfFindWord(words, QStringLiteral("Duplex"));
        ASSERT_GT(desc.page, 0);
        // The limit grows by half an inch for each printed title: three titles allow 3.85 inches
        // (277.2 points), none allows 2.35 (169.2). The i shown on failure has already been
        // advanced, so it is one more than the number in the file name.
        EXPECT_LT(desc.yMin, 72 * (0.75 + 0.6 + 0.2 + 0.5 * (k.lineCountBeforeDesc + 1) + 0.3)) << i;
    }
}

TEST_F(CoverPhotoTest, PreparedByLinesStartUnderTheRuleWithoutLogoAndPhoto) {
    const QString plain = cover(QStringLiteral("plain.pdf"), QStringLiteral("Heading"), {}, nullptr);
    // Set between the two prints, so that the logo is the only difference between them.
    curAgent().agLogo = pngBytes(80, 40, 0xFF204080);
    const QString withLogo = cover(QStringLiteral("logo.pdf"), QStringLiteral("Heading"), {}, nullptr);

    const QList<PdfWord> a = pdfWords(plain);
    // The word from "Report Prepared By" stands in for the rule: its lower edge is what the
    // company line is measured from.
    const PdfWord rule = pdfFindWord(a, QStringLiteral("Prepared"));
    const PdfWord company = pdfFindWord(a, QStringLiteral("Oakline"));
    const PdfWord person = pdfFindWord(a, QStringLiteral("Pat"));
    ASSERT_GT(company.page, 0);
    ASSERT_GT(person.page, 0);
    // Both lists start at the same height right under the rule.
    EXPECT_NEAR(company.yMin, person.yMin, 1.0);
    EXPECT_LT(company.yMin - rule.yMax, 0.5 * 72);

    // With a logo the company lines move under it (0.8 inch), the personal lines stay.
    const QList<PdfWord> b = pdfWords(withLogo);
    // The shift is 57.6 points, give or take 6.
    EXPECT_NEAR(pdfFindWord(b, QStringLiteral("Oakline")).yMin - company.yMin, 0.8 * 72, 6);
    EXPECT_NEAR(pdfFindWord(b, QStringLiteral("Pat")).yMin, person.yMin, 1.0);
}

TEST_F(CoverPhotoTest, MainPhotoPushesThePropertyLinesDown) {
    // Both covers are printed with the picture stored in the property; only the pointer passed to
    // cover() differs, so the shift comes from that argument.
    prop.PropImage = pngBytes(300, 200, 0xFF806040);
    QImage shown;
    shown.loadFromData(prop.PropImage);
    const QString without = cover(QStringLiteral("nophoto.pdf"), QStringLiteral("H"), {}, nullptr);
    const QString with = cover(QStringLiteral("photo.pdf"), QStringLiteral("H"), {}, &shown);
    const double y0 = pdfFindWord(pdfWords(without), QStringLiteral("Duplex")).yMin;
    const double y1 = pdfFindWord(pdfWords(with), QStringLiteral("Duplex")).yMin;
    // 6 x 4 inches at most, proportions kept: 300 x 200 gives 6 x 4.
    EXPECT_GT(y1 - y0, 4 * 72);
}

TEST_F(CoverPhotoTest, PhotoPagesSixToAPage) {
    struct Case {
        int pictures;
        int pages;
    };
    // The counts sit on both sides of a page break: 6 still fit on one page, 7 need a second, and
    // 18 fill exactly three.
    for (const Case k : {Case{1, 1}, Case{6, 1}, Case{7, 2}, Case{18, 3}}) {
        makePictures(k.pictures);
        // The picture sets are made one after another in the same database, so this also shows
        // that an earlier set does not add to the next.
        EXPECT_EQ(CountPropertyPhotos(mainDb(), prop.DR.prID1), k.pictures);
        const QString path = photos(QStringLiteral("photos%1.pdf").arg(k.pictures));
        EXPECT_EQ(pdfPageCount(path), k.pages) << k.pictures;
        const QString text = pdfText(path);
        EXPECT_EQ(text.count(QStringLiteral("Property Photos")), k.pages);
        EXPECT_TRUE(text.contains(QStringLiteral("Photo %1").arg(k.pictures)));
        EXPECT_FALSE(text.contains(QStringLiteral("Neighbour")));
        // Captions are centred under their pictures: the left column's middle
        // is 0.65 + 1.6 inches from the page's left edge, the right one's 1.6
        // inches plus the margin from its right edge.
        const QList<PdfWord> words = pdfWords(path);
        for (const PdfWord& w : words) {
            // The exact match skips the title's "Photos" and finds only the captions.
            if (w.page != 1 || w.text != QLatin1String("Photo"))
                continue;
            const double mid = (w.xMin + w.xMax) / 2;
            const bool left = mid < 306;
            // The centres are 162 and 450 points. The tolerance of 15 is needed because only the
            // word "Photo" is measured, without the number after it, so its middle lies left of
            // the caption's.
            EXPECT_NEAR(mid, left ? 2.25 * 72 : 612 - 2.25 * 72, 15) << k.pictures;
        }
    }
}

TEST_F(CoverPhotoTest, UnreadablePictureGivesAFramedBoxWithItsCaption) {
    makePictures(2, [](int i) { return i == 1 ? QByteArray("not a picture at all") : QByteArray(); });
    TBaseReport R;
    PrintPropertyPhotos(R, prop, mainDb());
    // Counts dark pixels, not boxes: a thick line can add more than one, so the check asks for at
    // least 1.
    int boxes = 0;
    // The document's first page: two boxes of the picture size, no picture.
    const QString path = pdfOf(QStringLiteral("broken.pdf"), [&] { R.ShowReport(); });
    EXPECT_EQ(pdfPageCount(path), 1);
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Photo 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Photo 2")));
    // At 36 dots per inch the scan below runs down column 81 from row 64 to row 85, a band that
    // leaves room for the height of the header lines.
    const QImage page = pdfPageImage(path, 1, 36);
    ASSERT_FALSE(page.isNull());
    // The frame of the left box: a dark pixel on its top edge (0.65 + 1.6 in, 0.8 + 1 + header lines).
    for (int y = int((0.8 + 1) * 36); y < int((0.8 + 1.6) * 36); ++y)
        if (qGray(page.pixel(int((0.65 + 1.6) * 36), y)) < 128)
            ++boxes;
    EXPECT_GE(boxes, 1);
    // An unreadable picture must not raise a message to the user either.
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(CoverPhotoTest, PhotoPageLineHasNoDanglingComma) {
    struct Case {
        QString desc, address, expected;
    };
    const Case cases[] = {
        {QStringLiteral("Duplex"), QStringLiteral("12 Oak St"), QStringLiteral("Duplex, 12 Oak St")},
        {QStringLiteral("Duplex"), QStringLiteral(" "), QStringLiteral("Duplex")},
        {QString(), QStringLiteral("12  Oak\tSt "), QStringLiteral("12 Oak St")},
        {QStringLiteral(", Duplex,"), QString(), QStringLiteral("Duplex")},
    };
    // The comma appears only between two parts that have text; runs of white space shrink to one
    // blank, and commas at the ends of a part are dropped.
    for (const Case& k : cases) {
        prop.DR.cfPropDesc = k.desc;
        prop.DR.cfAddress = k.address;
        EXPECT_EQ(GetPhotoPageDescLine(prop), k.expected);
    }
    prop.DR.cfPropDesc = QStringLiteral("Duplex");
    // Repeats the empty address case through the printed page, since the loop above checks only
    // the function that builds the line.
    prop.DR.cfAddress.clear();
    makePictures(1);
    const QString text = pdfText(photos(QStringLiteral("desc.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("Duplex")));
    EXPECT_FALSE(text.contains(QStringLiteral("Duplex,")));
}

}  // namespace
