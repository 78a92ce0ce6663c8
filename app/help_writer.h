#pragma once
// "Edit Help": the authoring window of the written-help topics (table cfHelp
// on the help connection). It opens instead of the help viewer in
// help-writing mode, on the topic asked for: a grid of every topic, the text
// edited as plain text ("TXT") or Qt rich text ("RTE", stored as HTML), and
// topics added, described, deleted and stripped of double quotes. Every
// write goes straight to the topic's row, found by its HelpNum.
//
// A help database that cannot be written (an installed copy) is refused once
// per run with "The help database "<file>" is read-only."; the window then
// shows the topics and writes nothing.

#include "database/sql_value.h"

#include <QDialog>
#include <QString>

#include <functional>

class QPushButton;
class QRadioButton;
class QTableWidget;
class QTextBrowser;
class QToolBar;

inline constexpr int HelpDescLen = 50;

class THelpEditFm : public QDialog {
    Q_OBJECT
public:
    explicit THelpEditFm(int helpNum, QWidget* parent = nullptr);

    QString FHelpDesc;
    int FHelpNum = 0;
    int FHelpBlobIs = 0;  // THelpBlobIs
    bool FFormShown = false;
    bool FBlockRBChange = false;
    bool FReadOnly = false;  // the help file cannot be written

    QTextBrowser* RichEdit = nullptr;
    QToolBar* FormatToolBar = nullptr;
    QToolBar* EditToolBar = nullptr;
    QRadioButton* rteRB = nullptr;
    QRadioButton* txtRB = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* SaveAndCloseBtn = nullptr;
    QPushButton* SaveAndReloadBtn = nullptr;
    QPushButton* RemoveQuotesBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* NewBtn = nullptr;
    QPushButton* EditDescBtn = nullptr;
    QTableWidget* Grid = nullptr;

    void FillHelpGrid(int helpNum);
    void LoadHelpRecord(int helpNum);
    void SaveHelpText();
    void EditHelpDesc(int helpNum);
    void AddHelpRecord();
    void AddHelpRecordForNum(int helpNum);
    void DeleteHelpRecord(int helpNum);
    void RemoveQuotesFromAllHelp();

    void GridCellClick(int row);
    void CloseBtnClick();
    void SaveAndCloseBtnClick();
    void SaveAndReloadBtnClick();
    void rteRBChange();
    void txtRBChange();
    void DeleteBtnClick();
    // The grid's focused row's topic number (0 without a row).
    int focusedHelpNum() const;
    bool modified() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool writeRow(const QString& routine, const QString& sql, const QList<SqlValue>& values);
    void setToolBars(bool on);
    // rteRB or txtRB checked by FHelpBlobIs, without asking.
    void showBlobFormat();
    void giveEditorFocus();
    bool AskHelpDesc(int helpNum, QString& desc);
    void addTopic(int helpNum, const QString& desc);
};

// The writer on the topic, modal (put on helpWriterHook() by installHelpWriter).
void ExecuteHelpEditFmOn(int helpNum);
void installHelpWriter();
// Whether the open help database can be written; the refusal is shown once
// per run.
bool HelpDatabaseWritable();
// Whether that refusal was shown this run.
bool& helpWriterReadOnlyTold();
