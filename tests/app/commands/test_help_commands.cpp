// The Help menu's and the help popup's commands on the real window offscreen.

#include "app/commands/help_commands.h"

#include "app/main_window.h"
#include "app/video_help.h"
#include "common/common_hooks.h"
#include "tests/support/recording_messages.h"

#include <QAction>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Runs the help commands and looks at the questions they ask and the addresses they would open.
// The openAddress hook is replaced, so an address lands in opened and no browser starts; the
// answers to the questions are queued in testMessages before a command runs. Most checks go
// through the window's menu items, which need the window built and shown by SetUp, while the last
// test calls the command functions directly.
class HelpCommands : public testing::Test {
protected:
    void SetUp() override {
        // Returning true reports the page as opened; a later test replaces this hook to report a
        // failure.
        commonHooks().openAddress = [this](const QUrl& u) {
            opened << u.toString();
            return true;
        };
        fm = std::make_unique<TcfTabFm>();
        // Put in place before FormShow, so that the start sequence is already an empty one when
        // the window is shown.
        fm->startSequence = [](TcfTabFm&) {};
        fm->FormShow();
        // Messages that came up while the window was being shown must not count in the tests.
        testMessages().clear();
    }
    void TearDown() override { fm.reset(); }

    QStringList opened;
    std::unique_ptr<TcfTabFm> fm;
};

TEST_F(HelpCommands, TutorialAndGlossaryAskThenOpenTheirPage) {
    struct Case {
        const char* item;
        const char* caption;
        const char* button;
        const char* page;
    };
    // Two menu items lead to each page, and both must ask the same question and open the same
    // address.
    const Case cases[] = {
        {"BasicAnalysisCourse1", "Investing Tutorial", "Open the Investing Tutorial", "InvestingCourse"},
        {"InvestmentAnalysisCourseMenu", "Investing Tutorial", "Open the Investing Tutorial", "InvestingCourse"},
        {"RealEstateGlossary1", "Real Estate Glossary", "Open the Real Estate Glossary", "Glossary"},
        {"RealEstateGlossaryMenu", "Real Estate Glossary", "Open the Real Estate Glossary", "Glossary"},
    };
    for (const Case& c : cases) {
        QAction* a = fm->menuItem(QString::fromLatin1(c.item));
        ASSERT_NE(a, nullptr) << c.item;
        EXPECT_TRUE(a->isEnabled()) << c.item;
        // Answers are button numbers counted from 1, so 2 is "&Cancel" and must open nothing,
        // while 1 opens the page. Both lists are cleared each time, which is why exactly one
        // message is expected per round.
        for (int answer : {2, 1}) {
            opened.clear();
            testMessages().clear();
            testMessages().answer(answer);
            a->trigger();
            ASSERT_EQ(testMessages().messages().size(), 1u) << c.item;
            const auto& m = testMessages().messages().front();
            EXPECT_EQ(m.caption, QString::fromLatin1(c.caption));
            EXPECT_TRUE(m.text.endsWith(QStringLiteral("will open in your web browser;;You can print the ") +
                                        (QString::fromLatin1(c.page) == QLatin1String("Glossary")
                                             ? QStringLiteral("glossary")
                                             : QStringLiteral("tutorial")) +
                                        QStringLiteral(" from your web browser.")))
                << qPrintable(m.text);
            EXPECT_EQ(m.buttons, (QStringList{QString::fromLatin1(c.button), QStringLiteral("&Cancel")}));
            if (answer == 2)
                EXPECT_TRUE(opened.isEmpty()) << c.item;
            else
                EXPECT_EQ(opened, QStringList{WebSitePage(QString::fromLatin1(c.page))}) << c.item;
        }
    }
    // The loop compares with WebSitePage itself, so this line pins down how that builds an
    // address: the site, a slash, then the page.
    EXPECT_EQ(WebSitePage(QStringLiteral("Glossary")), HelpAddresses().WebSiteURL + QStringLiteral("/Glossary"));
}

TEST_F(HelpCommands, ContactInfoListsTheSupportAddresses) {
    // The lines are looked up here and not written out, so the test holds whatever the addresses
    // are.
    const THelpAddresses a = HelpAddresses();
    for (const char* item : {"HowToContactUsMenu", "MenuItem5"}) {
        testMessages().clear();
        QAction* act = fm->menuItem(QString::fromLatin1(item));
        ASSERT_NE(act, nullptr);
        EXPECT_TRUE(act->isEnabled());
        act->trigger();
        ASSERT_EQ(testMessages().messages().size(), 1u) << item;
        const QString text = testMessages().messages().front().text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Listed here are the ways you;can contact"))) << qPrintable(text);
        for (const QString& line : {a.Telephone, a.SupportMail, a.WebSiteURL})
            EXPECT_TRUE(text.contains(QStringLiteral(";;")) && text.contains(line)) << qPrintable(line);
    }
    // Showing the contact information opens no page.
    EXPECT_TRUE(opened.isEmpty());
}

}  // namespace

namespace {

// Without a web browser the desktop opens nothing: every entry that opens a
// web page says so with the address instead of doing nothing.
TEST_F(HelpCommands, APageTheDesktopCannotOpenIsNamedInAMessage) {
    // The address is still noted before the failure is reported, so the test can tell a failed
    // attempt from no attempt.
    commonHooks().openAddress = [this](const QUrl& u) {
        opened << u.toString();
        return false;
    };
    // The answer picks the button: for the blank forms, 1 leads to the single-family file and 5 to
    // the quick analysis file.
    const struct {
        std::function<void()> run;
        int answer;
        const char* page;
    } cases[] = {
        {BlankFormsCommand, 1, "InputForms-SingleFamily.pdf"},
        {BlankFormsCommand, 5, "InputForms-QuickAnalysis.pdf"},
        {OpenInvestingTutorial, 1, "InvestingCourse"},
        {OpenRealEstateGlossary, 1, "Glossary"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        opened.clear();
        testMessages().clear();
        testMessages().answer(c.answer);
        c.run();
        const QString address = WebSitePage(QString::fromLatin1(c.page));
        EXPECT_EQ(opened, QStringList{address});
        // The first message is the command's question and the second tells of the failure. The
        // address has to be in the last one, so that the user can still reach the page by hand.
        ASSERT_EQ(testMessages().messages().size(), 2u) << testMessages().texts().join('|').toStdString();
        EXPECT_TRUE(testMessages().texts().last().contains(address)) << testMessages().texts().last().toStdString();
    }
}

}  // namespace
