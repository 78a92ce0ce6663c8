#pragma once
// Written help: numbered topics in table cfHelp of the installed help
// database (Help.qadb), shown in a modal viewer (THelpViewFm). In
// help-writing mode a topic call goes to the help writer instead.
//
// The help database is opened once (OpenHelpFilesConnectionAndTable) on
// DM().HelpConnection; a missing or unreadable file leaves every topic
// "not available" and nothing else goes wrong.

#include "common/program_records.h"

#include <QDialog>
#include <QString>

#include <functional>

// "Mouse over a word" of the Help menus: how the help labels work.
inline constexpr int MouseOverAWordHelpTopic = 512;

class QPushButton;
class QTextBrowser;
class SqliteDb;

// Opens DM().HelpConnection on paGetHelpDbPF() and checks its cfHelp table;
// each problem shows its internal error and the next step runs. False when
// the table cannot be used.
bool OpenHelpFilesConnectionAndTable();
// The same on another file (tests, tools).
bool OpenHelpFilesConnectionAndTableOn(const QString& helpDbPF);

// One topic row as the viewer needs it.
struct THelpTopic {
    int HelpNum = 0;
    QString HelpDesc;
    int HelpBlobIs = 0;
    QByteArray HelpBlob;
};

// The topic's row from the open help table; False without one.
bool FindHelpTopic(int helpNum, THelpTopic& topic);

// What ShowHelpNum (common/services.h) runs once installHelpServices() has
// put it there: the topic in the viewer, "No help is available on this
// topic." without it, or (in help-writing mode) the writer on the number.
void ShowHelpTopic(int helpNum);
void ShowHelpNumForBuyer(bool isBuyer, int buyerHelpNum, int otherHelpNum);
// "Would you like Video or Written help?": the video, or else the topic.
void AskVideoOrWrittenHelp(const QString& videoName, int helpNum);
// The viewer on the topic, modal.
void ExecuteHelpViewFm(const THelpTopic& topic);
// Loads the topic's text into the editor from memory: plain text
// (cfHelpBlobIsTxt) or HTML (cfHelpBlobIsRte); an empty blob leaves it empty.
void LoadHelpTextIntoEditor(const THelpTopic& topic, QTextBrowser* editor);
// Looks the number up; when found loads its text into the editor and gives
// its format and description. Used by the help writer.
bool LocateHelpNum(int helpNum, QTextBrowser* editor, int& helpBlobIs, QString& helpDesc);

// The help writer's entry (a later part fills it): called in help-writing mode.
struct HelpWriterHook {
    std::function<void(int helpNum)> executeHelpEditFm;
};
HelpWriterHook& helpWriterHook();
void ExecuteHelpEditFm(int helpNum);

// Puts ShowHelpNum on the help seam of common/services.h and the link
// routines on the desktop's open-address call.
void installHelpServices();

class THelpViewFm : public QDialog {
    Q_OBJECT
public:
    explicit THelpViewFm(const THelpTopic& topic, QWidget* parent = nullptr);
    QTextBrowser* RichEdit = nullptr;
    QPushButton* OKBtn = nullptr;
    int FHelpNum = 0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Centred on the main window (on the screen while there is none).
    void centreOverMainWindow();
    THelpTopic FTopic;
    bool FLoaded = false;
};
