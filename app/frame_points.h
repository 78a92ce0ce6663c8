#pragma once
// Commands of the main window whose work belongs to later parts of the
// program (the presentations, the backup offer at close). Each is a seam:
// until its issue fills it, it does the least that keeps the frame sound.
// Deleting the selected properties is app/commands/property_commands.h.

class QTreeWidget;

// The next and previous presentation screen: the keys of a running
// presentation run the panel buttons' command rows.
void PresentationNextScreen();
void PresentationPrevScreen();
// Releases what the property list attached to its items and empties it.
void ReleasePropTreeObjects(QTreeWidget* tree);
// The backup offer at close: True (close) at once in cloud read-only mode or
// with the command-line word "NotAskBackup"; otherwise the backup offer
// (OfferBackupOnClose).
bool AskBackupOnClose();
