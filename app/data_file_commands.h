#pragma once
// The data-file commands of the main window: the export of the highlighted
// properties to a "qadb" file, the import of such a file, and the import of
// the installed sample properties, with the dialogs, the please-wait texts
// and the state record's import flags around them. The files themselves are
// written and read by database/data_files.h.
//
// Bound by installDataFileCommands: File menu "MenuItem23" (import) and
// "ExportMenu", Setup menu "ImportSamplePropsMenu", and the buttons
// "ProImportBtn" and "ProSampleBtn" of the page of an empty list. All but
// "ProSampleBtn" save a changed property first.

#include "model/property_enums.h"

#include <QString>

class TcfTabFm;

// The folder the export and import dialogs start in, kept between uses
// (empty: the data files folder).
QString& dataFileDir();

// --- export -----------------------------------------------------------------

// The menu command: the "No properties are selected" message when none is
// highlighted, else ExportSelectedProps.
void ExportProperties(TcfTabFm& fm);
// The question for the number highlighted, the template check, the save
// dialog ("Select export file name"), the export, and "The properties have
// been exported to file;..." once the file is in place.
void ExportSelectedProps(TcfTabFm& fm);
// The highlighted properties, in the list's order, into the file: pending
// edits saved first (a failed save exports nothing), the first of them shown
// afterwards. True when the file was written.
bool ExportPropsToFile(TcfTabFm& fm, const QString& destPF);

// --- import -----------------------------------------------------------------

// "Import a Quorvane Analyzer Data file", then the open dialog. True with pf
// the chosen file.
bool AskImportFile(QString& pf);
// The file asked for and imported; the first entry and "Select" pages; after
// an import, "Finished Importing" chooses the analysis type the list shows.
// True when properties were imported.
bool ImportPropertiesFromFile(TcfTabFm& fm);
// On success ApplyImportFilter with the choice; the please-wait window hidden.
void FinishImport(TcfTabFm& fm, bool success, TcfAnalType choice);
// The list filtered to the choice (all types when it is no type in use) and
// reloaded without writing the property, its changed mark cleared.
void ApplyImportFilter(TcfTabFm& fm, TcfAnalType choice);

// --- samples ----------------------------------------------------------------

// The installed sample properties imported again (ImportSampleDataFile):
// focus parked, a changed property saved, "Importing Sample Properties",
// then FinishSampleImport. consentGiven: replace the properties at the sample
// addresses without the question. True when the samples were added.
bool ImportSampleProperties(TcfTabFm& fm, bool consentGiven = false);
// The first entry and "Select" pages, FinishImport with "Purchase and Hold";
// after a failure the list's first property selected.
void FinishSampleImport(TcfTabFm& fm, bool success);
// The start's import into a database without properties (ImportSampleFile).
bool ImportSamplesAtFirstStart(TcfTabFm& fm);
// The Setup menu's command: saves first, ImportSampleProperties with
// ImportingSamplesFromMenu set only while it runs.
void ImportSamplePropsMenuCommand(TcfTabFm& fm);

// --- the update offer ---------------------------------------------------------

// "Download Program Update": the web site in the browser when asked, then the
// program ends. The import's "Halt program and download a program update".
void HaltForProgramUpdate();
// Puts HaltForProgramUpdate and the version report on dataFileServices().
void installDataFileServices();

// Enables and connects the menu items and buttons above. Once, in the
// window's set-up.
void installDataFileCommands(TcfTabFm& fm);
