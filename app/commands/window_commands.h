#pragma once
// The main window's command handlers as one table: each row names its
// handler, the controls and menu items (by objectName) that run it, whether
// it saves a changed property first (SaveChangesBeforeAction; a refused save
// stops the command) and the routine it runs. Rows of the dialog-opening edit
// boxes also run on any key pressed in the box.
//
// The routines are looked up by name in windowCommandTargets() when a
// command runs: the program's own are put there at start (and by
// resetWindowCommandTargets()); tests put recorders in.

#include <QHash>
#include <QList>
#include <QPoint>
#include <QString>

#include <functional>
#include <vector>

class QObject;
class QTreeWidget;
class QWidget;
class TcfTabFm;

struct TWindowCommandDef {
    const char* handler;
    std::vector<const char*> controls;
    bool savesFirst;
    const char* target;     // the routine, by its name in windowCommandTargets()
    bool keyOpens = false;  // a key pressed in the control runs the handler too
};

const std::vector<TWindowCommandDef>& windowCommandTable();

using TWindowCommandTarget = std::function<void(TcfTabFm&)>;
QHash<QString, TWindowCommandTarget>& windowCommandTargets();
void resetWindowCommandTargets();

// The written help of the retirement pages' Help buttons (offered beside the
// video) and of the syndication page's Help.
inline constexpr int RetireInputHelpTopic = 1415;
inline constexpr int RetirePurchaseHoldHelpTopic = 1416;
inline constexpr int RetirePurchaseSellHelpTopic = 1417;
inline constexpr int SyndicationHelpTopic = 1389;

// The handler of that name: the save first where the row asks for it, then its
// routine. sender: the control whose click or key runs it (nullptr from code).
void RunWindowCommand(TcfTabFm& fm, const QString& handler, QObject* sender = nullptr);
// The control whose click or key runs the command now running; nullptr when
// none runs or it was run from code.
QObject* WindowCommandSender();

// Names the rows use that the window has no control of its own for, and the
// control that plays their part: the images drawn on their button, the
// ellipsis button of a box, the same box on a page that shares it, the value
// panels of the property data. A click on the stand-in runs the row.
struct TWindowControlStandIn {
    const char* name;
    const char* standIn;
};
const std::vector<TWindowControlStandIn>& windowControlStandIns();
// The control of that name on the window, else the one standing in for it;
// nullptr when neither is there.
QObject* ResolveWindowControl(const TcfTabFm& fm, const QString& name);

// Where HelpPop opens: the screen position below the Help button, moved down
// by the button's vertical position plus 1 plus 3.
QPoint HelpPopPosition(const QWidget* form, const QWidget* helpBtn);
// Opens HelpPop there.
void PopUpHelpMenu(TcfTabFm& fm);
// Setup > "Edit New Property defaults": the focus parked, a changed property
// saved, the defaults dialog, the focus parked again.
void EditNewPropertyDefaults(TcfTabFm& fm);

// The tree's change event: the selection is handled (HandlePropTreeChange)
// only when an item is selected, no change is being handled, neither Shift
// nor Ctrl is held (those extend the selection without loading a property),
// the tree is not being filled and it is enabled.
void PropTreeChange(QTreeWidget* tree);

// Binds every row's controls that exist under the window, and has the File
// menu bring its items up to date as it opens (UpdateFileMenu). Once, when
// the window is made.
void installWindowCommands(TcfTabFm& fm);
// Binds the rows' controls that are not bound yet: once more after the
// analysis pages have put theirs on the window.
void BindWindowCommandControls(TcfTabFm& fm);
