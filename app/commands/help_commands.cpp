/*
 * Runs the help commands that lead to the program's web site, the contact details and the videos,
 * and the blank data-entry forms. installHelpCommands ties the menu items to the functions by
 * name. The tutorial and the glossary ask first and then open a page whose address WebSitePage
 * builds, with a message if no browser opens. BlankFormsCommand also saves changes and hides the
 * main window while it asks.
 */
#include "app/commands/help_commands.h"

#include "app/handlers/window_targets.h"
#include "app/main_refresh.h"
#include "app/main_window.h"
#include "app/video_help.h"
#include "app/wiring/entry_points.h"
#include "common/forms/message_questions.h"
#include "common/links.h"
#include "common/message_helpers.h"

#include <QAction>

#include <functional>

namespace {

// Opens the page in the web browser; when the desktop opens nothing (no
// browser), says so with the address, so the user can open it by hand.
void openPageOrSay(const QString& address) {
    if (!syOpenWebPage(address))
        viInfo(QStringLiteral("The web page could not be opened in a web browser:;;%1;;You can open this address in "
                              "your web browser yourself.")
                   .arg(address));
}

void askAndOpen(const QString& caption, const QString& text, const QString& button, const QString& page) {
    // The answer is the number of the button counted from 1, so only the first button opens the
    // page and any other answer does nothing.
    if (viAskDlg(caption, text, {button, QStringLiteral("&Cancel")}, 2, viNotBeep) == 1)
        openPageOrSay(WebSitePage(page));
}

}  // namespace

// Adds the slash only when the base lacks one, so a base ending in "site" and one ending in
// "site/" both give "site/Glossary" for the page "Glossary".
QString WebSitePage(const QString& page) {
    QString base = HelpAddresses().WebSiteURL;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + page;
}

void OpenInvestingTutorial() {
    askAndOpen(QStringLiteral("Investing Tutorial"),
               QStringLiteral("The investment tutorial will open in your web browser;;You can print the tutorial from "
                              "your web browser."),
               QStringLiteral("Open the Investing Tutorial"), QStringLiteral("InvestingCourse"));
}

void OpenRealEstateGlossary() {
    askAndOpen(QStringLiteral("Real Estate Glossary"),
               QStringLiteral("The real estate glossary will open in your web browser;;You can print the glossary "
                              "from your web browser."),
               QStringLiteral("Open the Real Estate Glossary"), QStringLiteral("Glossary"));
}

void ShowContactInfo() {
    const THelpAddresses a = HelpAddresses();
    viInfoNoBeep(QStringLiteral("Listed here are the ways you;can contact Quorvane Analyzer support:;;Telephone: %1;;"
                                "E-mail: %2;;Web site: %3")
                     .arg(a.Telephone, a.SupportMail, a.WebSiteURL));
}

void BlankFormsCommand() {
    TcfTabFm* fm = cfTabFm();
    // Runs while the window is still visible, so a refused save can return without showing it
    // again.
    if (fm && !SaveChangesBeforeAction(fm->PropTree()))
        return;
    HideMainForm();
    const int r =
        viAskDlg(QStringLiteral("Property Data Entry Forms"),
                 QStringLiteral("You can open the selected forms;as a PDF file in your web browser.;;You can "
                                "then print one or more copies of the form."),
                 {QStringLiteral("Single-family data entry forms"), QStringLiteral("Multi-family data entry forms"),
                  QStringLiteral("Commercial data entry forms"), QStringLiteral("Fix and Flip"),
                  QStringLiteral("Quick Analysis"), QStringLiteral("&Cancel")},
                 6, viNotBeep);
    // Indexed by the answer less one: 1 gives the single-family form and 5 gives kForms[4], the
    // quick analysis. The null entry belongs to answer 4, which is printed through a target, so
    // that case has to be tested before the array is read.
    static const char* const kForms[] = {"InputForms-SingleFamily.pdf", "InputForms-MultiFamily.pdf",
                                         "InputForms-Commercial.pdf", nullptr, "InputForms-QuickAnalysis.pdf"};
    if (r == 4)
        callTarget(windowTargets().PrintFixFlipBlankForm);
    else if (r >= 1 && r <= 5)
        openPageOrSay(WebSitePage(QString::fromLatin1(kForms[r - 1])));
    // Reached after each answer, Cancel included, because the window was hidden before the
    // question.
    ShowMainFormAgain();
}

void installHelpCommands(TcfTabFm& fm) {
    // Several commands stand here twice, under two menu item names, and both names must stay in
    // the list for both items to work.
    const std::pair<const char*, std::function<void()>> items[] = {
        {"HowToContactUsMenu", ShowContactInfo},
        {"BasicAnalysisCourse1", OpenInvestingTutorial},
        {"RealEstateGlossary1", OpenRealEstateGlossary},
        {"MenuItem5", ShowContactInfo},
        {"InvestmentAnalysisCourseMenu", OpenInvestingTutorial},
        {"RealEstateGlossaryMenu", OpenRealEstateGlossary},
        {"VideoTutorials1", [] { ShowVideoHelpFm(0); }},
    };
    for (const auto& [name, run] : items) {
        // A name the window does not have is skipped. The connection keeps its own copy of the
        // function, so the local array may go, and it ends when the window is destroyed.
        if (QAction* a = fm.menuItem(QString::fromLatin1(name))) {
            QObject::connect(a, &QAction::triggered, &fm, run);
            a->setEnabled(true);
        }
    }
}
