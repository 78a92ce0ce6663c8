// The Property page's photo and the quick-analysis loan type away from the
// main window: the input pages reach their window only through
// inputPagesHost(), so a host of the test's own over plain widgets named as
// the window's drives them as the main window's host does.
#include "common/ui/images.h"
#include "analysis/fixflip/fixflip_page.h"
#include "entry/input_pages.h"
#include "analysis/pages/financing_page.h"
#include "tests/analysis/core/page_fixtures.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class HostedInputPagesTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        image = new ImageLabel(&window);
        image->setObjectName(QStringLiteral("PropImage"));
        quick = new QComboBox(&window);
        quick->setObjectName(QStringLiteral("QuickMtgTypeComboBox"));
        quick->addItems({QStringLiteral("Fully Amortized"), QStringLiteral("Interest-only"),
                         QStringLiteral("Interest-only First 'n' Months")});
        quick->setCurrentIndex(2);
        TInputPagesHost& h = inputPagesHost();
        h.window = [this] {
            TInputPagesWindow w;
            if (!withProperty)
                return w;
            w.control = [this](const QString& name) { return window.findChild<QObject*>(name); };
            w.prop = &bundle.prop;
            w.ao = &bundle.ao;
            return w;
        };
        h.fitPropertyPhoto = [this] { ++fits; };
    }
    static QByteArray png(int width, int height) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return bytes;
    }

    QWidget window;
    ImageLabel* image = nullptr;
    QComboBox* quick = nullptr;
    PropBundle bundle{purchaseFixture()};
    bool withProperty = true;
    int fits = 0;
};

}  // namespace

TEST_F(HostedInputPagesTest, ThePhotoGoesOnTheHostsImageAndIsFittedByTheHost) {
    bundle.prop.PropImage = png(40, 20);
    ShowPropertyPhoto();
    EXPECT_EQ(image->bitmap().size(), QSize(40, 20));
    EXPECT_EQ(fits, 1);

    bundle.prop.PropImage = QByteArray("no picture");
    ShowPropertyPhoto();
    EXPECT_TRUE(imBitmapIsEmpty(&image->bitmap()));
    EXPECT_EQ(fits, 2);
}

TEST_F(HostedInputPagesTest, TheQuickLoanTypeReadsTheHostsProperty) {
    ShowQuickMtgType();  // the first loan of the purchase is fixed and fully amortized
    EXPECT_EQ(quick->currentIndex(), 0);
}

TEST_F(HostedInputPagesTest, WithoutAPropertyOrAHostNothingChanges) {
    bundle.prop.PropImage = png(40, 20);
    for (bool hostEmpty : {false, true}) {
        SCOPED_TRACE(hostEmpty ? "no host" : "a host without a property");
        withProperty = false;
        if (hostEmpty)
            inputPagesHost() = TInputPagesHost{};
        EXPECT_FALSE(InputPagesHaveProperty());
        ShowPropertyPhoto();
        ShowQuickMtgType();
        ShowFinancingTab();
        ShowFixFlipTabs();
        EXPECT_TRUE(imBitmapIsEmpty(&image->bitmap()));
        EXPECT_EQ(quick->currentIndex(), 2);
        EXPECT_EQ(fits, 0);
    }
}
