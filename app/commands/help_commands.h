#pragma once
// The Help menu's and the help popup's commands: the investing tutorial and
// the real-estate glossary on the program's web site, the ways to contact
// support, the help videos.

#include <QString>

class TcfTabFm;

// Asks first; "Open the ..." opens the page of the web site in the browser.
void OpenInvestingTutorial();
void OpenRealEstateGlossary();
// The support telephone, e-mail address and web site (HelpAddresses()).
void ShowContactInfo();
// Saves a changed property first; the blank data-entry forms: the chosen
// form's PDF of the web site in the browser, or the fix-and-flip forms printed.
void BlankFormsCommand();
// The address of a page of the program's web site.
QString WebSitePage(const QString& page);

// Connects and enables the items of "MainHelpMenu" and "HelpPop". Once, in
// the window's set-up.
void installHelpCommands(TcfTabFm& fm);
