#pragma once
// The program's identity and fixed data settings in four global records that
// every layer reads (PgmRec, DataRec, HelpRec, CloudRec), the small records and
// option enumerations that library routines take as parameters, the global
// object gl2, and four low-level hooks (bell, timed wait, pending events,
// nothing).
//
// The records are filled by this module's start-up code, before any window
// exists, and live until the program ends. No other module's static
// initialiser may read them. resetProgramRecords() brings them (and gl2) back
// to their start values; test fixtures call it.

#include "common/text/string_list.h"

#include <QString>
#include <QStringList>

#include <functional>

// ---------------------------------------------------------------------------
// Shared option enumerations (named flags in place of Booleans). The members
// are brought into the enclosing scope, so callers write viShowMsg, slSort, ...
// while the types stay distinct and never convert to bool or int.

enum class TpaUseLocalOrNetworkData { paUseLocalData, paUseNetworkData };
using enum TpaUseLocalOrNetworkData;
enum class THelpBlobIs { cfHelpBlobIsTxt, cfHelpBlobIsRte };
using enum THelpBlobIs;
enum class TviShowMsg { viShowMsg, viNotShowMsg };
using enum TviShowMsg;
enum class TviAsk { viAsk, viNoAsk };
using enum TviAsk;
enum class TviBeep { viBeep, viNotBeep };
using enum TviBeep;
enum class TviAskCancel { viAskCancel, viNotAskCancel };
using enum TviAskCancel;
enum class TviExpectDelay { viExpectDelay, viNotExpectDelay };
using enum TviExpectDelay;
enum class TmeLineSpacing { meSingleSpace, meDoubleSpace };
using enum TmeLineSpacing;
enum class TmeLoadNoLoad { meLoad, meNoLoad };
using enum TmeLoadNoLoad;
enum class TcoSetInitText { coSetNothing, coSetInitText, coSetItem0 };
using enum TcoSetInitText;
enum class TcoSetItemIndex { coAllowBlank, coNotAllowBlank };
using enum TcoSetItemIndex;
enum class TslSort { slSort, slNotSort };
using enum TslSort;

// Enumerations declared here for other layers.
enum class TdbSelectNewDb { dbSelectNoData, dbSelectCancel, dbSelectOK };
using enum TdbSelectNewDb;
enum class TSortOrder { SortOldestFirst, SortNewestFirst };
using enum TSortOrder;
// Add and Update are too common to stand alone: write TAddUpdate::Add.
enum class TAddUpdate { Add, Update };
enum class TwbMsg { wbNoMsg, wbShowPartial, wbShowAll };
using enum TwbMsg;
enum class TwbTrace { wbTrace, wbNoTrace };
using enum TwbTrace;

// A function taking a constant array of texts and returning a Boolean.
using TStrArrFun = std::function<bool(const QStringList& texts)>;

// ---------------------------------------------------------------------------
// Small shared records

struct TIDRec {
    qint64 OrigID = 0;
    qint64 NextID = 0;
    qint64 PrevID = 0;
};

// A form's size beside its design size, whether it may be resized, and its
// smallest font size.
struct TFormSizeRec {
    bool fsrResizeEnabled = false;
    qint32 fsrMinFontSize = 0;
    qint32 fsrWidth = 0;
    qint32 fsrHeight = 0;
    qint32 fsrDesignWidth = 0;
    qint32 fsrDesignHeight = 0;
};

// ---------------------------------------------------------------------------
// The four global records

// Program identity.
struct TPgmRec {
    QString PgmVersion;   // "12.30N"
    QString PgmName;      // "Quorvane Analyzer": the title
    QString PgmExeDir;    // one word: the documents folder, the installed folder, the cloud's top folder
    QString PgmExeFName;  // the program file name (same as PgmExeDir)
};

// Data settings and the open database.
struct TDataRec {
    QString DataProviderName;    // "SQLite"
    QString drDatabaseName;      // the open database's name (file name without extension)
    QString DatabasePF;          // the open database's path-file
    QString DBExt;               // "qadb"
    QString DBDotExt;            // ".qadb"
    QString DBFNameMask;         // "*.qadb"
    QString DBFilter;            // "QA Database (*.qadb)|*.qadb"
    QString DataFilesDir;        // "DataFiles"
    QString DataConfigFName;     // never set
    QString BackupMaxDTTblName;  // "prTbl1"
    TpaUseLocalOrNetworkData UseLocalOrNetworkData = paUseLocalData;
};

// The help database's table description.
struct THelpRec {
    QString HelpTblName;        // "cfHelp"
    QString HelpBlobFldName;    // "HelpBlob"
    QString HelpBlobIsFldName;  // "HelpBlobIs"
    QString HelpNumFldName;     // "HelpNum"
    QString HelpDescFldName;    // "HelpDesc"
    qint32 HelpDescLen = 0;     // 50: the longest topic description the help editor accepts
};

// Backup settings, read from and written to the cloud settings file.
struct TclCloudRec {
    QString BackupInitDir;
    bool UsingDrive = false;
    bool UsingDropBox = false;
    QString CloudService;
    QString CloudNumCptrs;
    QString CptrName;
    qint32 CallBackPort = 0;
    QString CallBackURL;
};

extern TPgmRec PgmRec;
extern TDataRec DataRec;
extern THelpRec HelpRec;
extern TclCloudRec CloudRec;

// The global object: the current user's id text, the help-writing mode and a
// scratch list that the property read, the property write and the data
// upgrades fill and clear freely (nothing keeps anything in it across calls).
class Tgl2 {
public:
    QString UserFilterIDStr;
    bool WriteHelpMenuChecked = false;
    StringList TmpSL;
};

extern Tgl2 gl2;

// Clears the four records, fills PgmRec, DataRec and HelpRec with their start
// values (CloudRec stays cleared) and empties gl2.
void resetProgramRecords();

// ---------------------------------------------------------------------------
// Low-level hooks

// The terminal bell: byte 7 to stderr when it is a terminal, else to stdout
// when that is one, else nothing.
void libBeep();
// Waits Count × 0.864 ms (1000 ≈ 0.86 s) while pending events run; a Count of
// 0 returns at once without running any.
void libDelay(quint16 count);
// Lets pending events run (when an application object exists), so that long
// work keeps the window painted and a Cancel button can be pressed. While a
// LibHoldUserInputScope lives, mouse and key events wait for the event loop.
void libProcessMessages();
// Lets pending events other than the user's run, so that a box or list just
// filled shows its new state. The keys and clicks of the user wait, in the
// order made, for the event loop: a key typed while a dialog fills its boxes
// arrives in the dialog once it shows, not in the window below it.
void libProcessPaint();
// The exit of an edit runs inside the focus change of the mouse press that
// leaves it: a release let run there reaches the button before its press, and
// the click is lost. The exits hold mouse and key events back with this scope.
class LibHoldUserInputScope {
public:
    LibHoldUserInputScope();
    ~LibHoldUserInputScope();
    LibHoldUserInputScope(const LibHoldUserInputScope&) = delete;
    LibHoldUserInputScope& operator=(const LibHoldUserInputScope&) = delete;
    // True while one lives.
    static bool holding();
};
// Does nothing; for branches that need no action.
void libDoNothing();
// False: the program has no separate debug build.
bool libInDebugMode();
// True when the command line holds "Debugging" or "CreateBlankDb" (case ignored).
bool glDebuggingOrCreateBlankDb();
