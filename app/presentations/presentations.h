#pragma once
// Running a presentation over the main window: the start (file check, the
// four sample properties, the viewer on page 0), the panel TabFmPresPanel
// whose Next, Prev and Close come back here, and the end. The Presentations
// menu stays hidden; its items are connected all the same.

#include "app/presentations/pres_jumps.h"

#include <QString>

// "About Presentations" of the Presentations menu.
inline constexpr int PresentationsHelpTopic = 1;

class TcfTabFm;

// True when the file exists; otherwise "Presentation File Missing" (its
// install button opens the download address, the setting
// HelpAddresses().PresentationsURL) and false.
bool CheckPresFileExists(const QString& pf);
// The installed "PresProperties.qadb".
QString GetPresPropertiesPF();
// The four sample properties imported again (replacing those at their
// addresses when consent is given, else after the import's question).
bool ImportPresentationProperties(TcfTabFm& fm, bool consentGiven = false);

void ShowPresentation(TcfTabFm& fm, TPresentationType type);
void OpenPresViewer(TcfTabFm& fm, int index);
void AfterPresViewer(TcfTabFm& fm);
void EndPresentation(TcfTabFm& fm);
void ShowPresPanel(TcfTabFm& fm);
void HidePresPanel(TcfTabFm& fm);
void PresNextFromMainForm(TcfTabFm& fm);
void PresPrevFromMainForm(TcfTabFm& fm);
void ClosePresentation(TcfTabFm& fm);
// "About Presentations": help topic 1.
void ShowPresHelp();

// The menu's items connected (once, in the window's set-up). The panel's
// buttons and keys run the window's command rows TabFmPresNextBtnClick,
// TabFmPresPrevBtnClick and TabFmPresCloseBtnClick.
void installPresentationCommands(TcfTabFm& fm);
