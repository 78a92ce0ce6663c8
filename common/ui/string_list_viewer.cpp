/*
 * Runs the window that shows a list of lines and can hand them to the report writer.
 * ShowStringList creates the dialog, sets its public fields and runs it; the first show event then
 * calls fill, which builds the text and picks the button set. CancelBtn changes its role with that
 * set, so the click handlers and reject look at FHowShowSL again. The slShow routines and the
 * installed hook end in slShowSL, which uses the Close and Print set.
 */
#include "common/ui/string_list_viewer.h"

#include "common/common_hooks.h"
#include "common/message_helpers.h"
#include "common/text/number_texts.h"
#include "common/services.h"
#include "common/text/text_prims.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "common/ui/images.h"
#include "common/ui/memo_helpers.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

void setButton(QPushButton* b, const QString& text, const QString& picture) {
    b->setText(text);
    cfSetButtonPicture(b, picture);
}

}  // namespace

// The captions given to OKBtn and CancelBtn here are provisional, since fill replaces them once
// FHowShowSL is known. PrintBtn keeps its caption and is only shown or hidden.
TShowSLFm::TShowSLFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TShowSLFm"));
    setWindowTitle(QStringLiteral("Information"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("ScaledLayout1"), QStringLiteral("bgPanel"));
    QWidget* bgPanel = frame.bgPanel;
    frame.body->setContentsMargins(15, 8, 18, 12);
    HeaderLbl = new QLabel(bgPanel);
    HeaderLbl->setObjectName(QStringLiteral("HeaderLbl"));
    HeaderLbl->setTextFormat(Qt::PlainText);
    HeaderLbl->setContentsMargins(9, 0, 0, 0);
    frame.body->addWidget(HeaderLbl);
    Memo = new QPlainTextEdit(bgPanel);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The memo takes no focus, so the keyboard stays with the buttons that fill sets up.
    Memo->setFocusPolicy(Qt::NoFocus);
    Memo->setFont(fmArialFont(14));
    frame.body->addWidget(Memo, 1);
    OKBtn = makeDialogButton(bgPanel, QStringLiteral("OKBtn"), QStringLiteral("   Close"), QStringLiteral("Close"));
    CancelBtn = makeDialogButton(bgPanel, QStringLiteral("CancelBtn"), QStringLiteral("    Cancel"),
                                 QStringLiteral("Cancel"));
    PrintBtn = makeDialogButton(bgPanel, QStringLiteral("PrintBtn"), QStringLiteral("  Print"), QStringLiteral("Print"));
    addButtonRow(frame.body, {OKBtn, CancelBtn, PrintBtn});
    connect(OKBtn, &QPushButton::clicked, this, &TShowSLFm::okClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TShowSLFm::cancelClick);
    connect(PrintBtn, &QPushButton::clicked, this, &TShowSLFm::printClick);

    resize(DesignWidth, DesignHeight);
    fmSizeDialog(this, QSize(DesignWidth, DesignHeight));
}

// Puts the number and two spaces before the line, and three spaces and the list's number behind
// it. Index 4 is numbered 5 with ShowLineCountBase1 and 4 with ShowLineCountBase0.
QString TShowSLFm::memoLine(const StringList& sl, int i, TShowLineCount count, bool showIntObj) {
    QString line = sl.line(i);
    if (count == ShowLineCountBase1)
        line = stIntToStrWidth(i + 1, 3) + QStringLiteral("  ") + line;
    else if (count == ShowLineCountBase0)
        line = stIntToStrWidth(i, 3) + QStringLiteral("  ") + line;
    if (showIntObj)
        line += QStringLiteral("   ") + QString::number(sl.object(i));
    return line;
}

void TShowSLFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window can get more than one show event. The flag lets only the first one fill it, so
    // fields changed later have no effect.
    if (FFormShown)
        return;
    FFormShown = true;
    fill();
}

void TShowSLFm::fill() {
    setWindowTitle(FFormCaption);
    // Callers such as slShowSLCaption pass no description; the caption then serves as header too.
    if (stBlank(FDesc))
        FDesc = FFormCaption;
    HeaderLbl->setText(FDesc);

    QStringList lines;
    if (FSL)
        for (int i = 0; i < FSL->count(); ++i)
            lines << memoLine(*FSL, i, FShowLineCount, FShowIntObj);
    meSetLines(Memo, lines);

    // With ShowClosePrint the CancelBtn becomes the Print button and PrintBtn is hidden. A change
    // to these roles must be matched in cancelClick and reject.
    switch (FHowShowSL) {
    case ShowOkCancel:
        setButton(OKBtn, QStringLiteral("&OK"), QStringLiteral("OK"));
        setButton(CancelBtn, QStringLiteral("&Cancel"), QStringLiteral("Cancel"));
        PrintBtn->hide();
        break;
    case ShowClosePrint:
        setButton(OKBtn, QStringLiteral("Cl&ose"), QStringLiteral("Close"));
        setButton(CancelBtn, QStringLiteral("&Print"), QStringLiteral("Print"));
        PrintBtn->hide();
        break;
    case ShowPrintOkCancel:
        setButton(OKBtn, QStringLiteral("&OK"), QStringLiteral("OK"));
        setButton(CancelBtn, QStringLiteral("&Cancel"), QStringLiteral("Cancel"));
        PrintBtn->show();
        break;
    }
    OKBtn->setDefault(true);
    if (FHowShowSL == ShowPrintOkCancel)
        PrintBtn->setFocus();
    else
        OKBtn->setFocus();
    viBusyOff();
}

// QDialog sends Escape and the close box here; not calling done keeps the window open. The buttons
// call done themselves, so Cancel still works with ShowPrintOkCancel although this override
// ignores that set.
void TShowSLFm::reject() {
    // Escape and the window's close answer only the OK/Cancel set.
    if (FHowShowSL == ShowOkCancel)
        done(QDialog::Rejected);
}

void TShowSLFm::okClick() {
    // This is the one place that sets FResult. The class's result() hides QDialog::result(), so
    // callers get this flag and not the dialog code.
    FResult = true;
    done(QDialog::Accepted);
}

void TShowSLFm::cancelClick() {
    // As the Print button of ShowClosePrint this prints and leaves the window open; with the other
    // sets it closes with FResult still false.
    if (FHowShowSL == ShowClosePrint)
        printClick();
    else
        done(QDialog::Rejected);
    viBusyOff();
}

// Reads the lines back from the memo rather than from FSL, so the printout carries the line
// numbers and list numbers shown.
void TShowSLFm::printClick() {
    StringList sl;
    meMemoToSL(sl, Memo);
    PrintSL(windowTitle(), std::nullopt, sl.lines());
}

bool ShowStringList(THowShowSL how, const QString& caption, const QString& desc, const StringList& sl, TviBeep beep,
                    bool showIntObj, TShowLineCount showLineCount) {
    TShowSLFm fm;
    viAssert(sl.count() > 0, QStringLiteral("ShowStringList, SL.Count = 0"));
    fm.FHowShowSL = how;
    fm.FFormCaption = caption;
    fm.FDesc = desc;
    // The dialog keeps a pointer and not a copy. That holds because exec returns before sl can go
    // out of scope.
    fm.FSL = &sl;
    fm.FShowIntObj = showIntObj;
    fm.FShowLineCount = showLineCount;
    if (beep == viBeep)
        libBeep();
    fm.exec();
    return fm.result();
}

bool slShowSL(const QString& caption, const QString& desc, const StringList& sl, TviBeep beep) {
    // With this set okClick is the handler that ends the dialog, so the result is true once the
    // user has pressed Close.
    const bool r = ShowStringList(ShowClosePrint, caption, desc, sl, beep, false, NotShowLineCount);
    viBusyOff();
    return r;
}

bool slShowSLCaption(const StringList& sl, const QString& caption) { return slShowSL(caption, QString(), sl, viBeep); }

bool slShowSLBeep(const StringList& sl, const QString& caption) {
    libBeep();
    // The bell has already rung, so viNotBeep prevents a second one.
    return slShowSL(caption, QString(), sl, viNotBeep);
}

bool slShowArr(const QString& caption, const QString& desc, const QStringList& texts, TviBeep beep) {
    StringList sl;
    // If every text is blank the list stays empty, and ShowStringList reports that before showing
    // it.
    slAddArrNotBlank(sl, texts);
    return slShowSL(caption, desc, sl, beep);
}

void installStringListViewer() {
    commonHooks().showStringList = [](const QString& caption, const QString& header, const QStringList& lines,
                                      bool beep) {
        // The temporary StringList lives until slShowSL returns, which covers the whole time the
        // dialog points at it.
        return slShowSL(caption, header, StringList(lines), beep ? viBeep : viNotBeep);
    };
}
