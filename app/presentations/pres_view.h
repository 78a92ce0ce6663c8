#pragma once
// The presentation viewer TcfPresViewFm (a page's picture with its title and
// course page, Previous and Next named after the neighbouring pages, the
// page chooser, "back to the program" and End) and the page chooser
// TcfPresScnFm. The viewer owns its connection to the presentation database
// (table cfPres, read in memory) and closes it with itself.

#include "database/sqlite_db.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

// One page row of cfPres.
struct TPresPageRow {
    int PresNum = -1;
    QString PresDesc;
    QByteArray PresBlob;
    QString PresCoursePageNum;
    int PresJumpTo = 0;
    int PresSelectTab = 0;
    int PresSampleProp = 0;
};
// The row of that page number; false without one.
bool ReadPresPage(SqliteDb& db, int presNum, TPresPageRow& row);
// The highest page number (the last row's), -1 for none.
int PresLastPageNum(SqliteDb& db);

class TcfPresViewFm : public QDialog {
    Q_OBJECT
public:
    TcfPresViewFm(int initPresIndex, const QString& presName, const QRect& bounds, QWidget* parent = nullptr);

    QPushButton* EndBtn = nullptr;
    QPushButton* AnalyzerBtn = nullptr;
    QPushButton* cfPresViewJumpBtn = nullptr;
    QPushButton* PresPersonBtn = nullptr;
    QPushButton* cfPresViewPrevBtn = nullptr;
    QPushButton* cfPresViewNextBtn = nullptr;
    QLabel* ThisLbl = nullptr;
    QLabel* PageLbl = nullptr;
    QLabel* CourseLbl = nullptr;
    QLabel* PresImage = nullptr;

    int FInitPresIndex = 0;
    int FPrevPresIndex = -1, FThisPresIndex = -1, FNextPresIndex = -1;
    int FPrevJumpTo = 0, FThisJumpTo = 0, FNextJumpTo = 0;
    int FPrevSelectTab = 0, FThisSelectTab = 0, FNextSelectTab = 0;
    QString FPrevDesc, FThisDesc, FNextDesc;
    int FPrevSampleProp = 0, FThisSampleProp = 0, FNextSampleProp = 0;
    QString FPageNum;
    QString FPresName;
    QRect FBounds;
    bool FOpened = false;  // the database opened
    QImage FImage;         // the page's picture, empty when it cannot be read

    // Shows page n; false (with "No presentation screens exist") without it.
    bool ShowPage(int n);
    void NextClick();
    void PrevClick();
    void JumpBtnClick();
    void AnalyzerBtnClick();
    void EndBtnClick();

    // What a jump does in the program (put in by the presentations).
    std::function<void(int jump, int selectTab, int sampleProp)> runJump;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void move(int by);
    SqliteDb FPresConnection;
    bool FShown = false;
};

class TcfPresScnFm : public QDialog {
    Q_OBJECT
public:
    TcfPresScnFm(SqliteDb& connection, int initPresIndex, const QRect& bounds, QWidget* parent = nullptr);

    QListWidget* LB = nullptr;
    QLabel* Image = nullptr;
    QPushButton* SelectBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    bool FInitialized = false;
    int FInitPresIndex = 0;
    int FPresIndex = 0;
    QImage FImage;

    void LBClick();

private:
    void showPicture(int n);
    SqliteDb& FPresConnection;
};

// The chooser on the viewer's connection; true on Select with the chosen page.
bool ExecutePresScn(SqliteDb& connection, int startIndex, int& chosen, const QRect& bounds);
