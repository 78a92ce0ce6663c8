#pragma once
// Data files: properties exchanged with another copy of the program as a
// whole property database ("qadb").
//
// Export: the chosen properties are copied, in one transaction, into a new
// database made from the blank template in TempDb (a file of its own name),
// each with its loans, its pictures and the keyword row it uses, its person
// cleared. The finished file is checked, copied beside the destination and
// renamed over it; the working file is always removed.
//
// Import: the source is copied into Temp and only the copy is opened (on the
// second connection); the main connection never leaves the main database.
// The copy is refused when it is no program data file, damaged or newer than
// the program; otherwise its structure is completed and its data upgraded.
// A planning pass asks the duplicate-address questions, then one transaction
// on the main database adds every planned property (its two loans as read,
// pictures, person and keyword mapped by name) after the replaced ones are
// deleted: all or nothing. The copy is deleted in every case.
//
// Both work on properties of their own, with the dollar-rounding option and
// the selected analysis type put back afterwards.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class SqliteDb;

// The check the import makes of a file's stored values before it reads any
// property: the first value of its properties and loans that a read cannot
// take whole ("the property "<address>": <column> holds ..."), or an empty
// text. The restore makes the same check.
QString DataFileStoredValueProblem(SqliteDb& db);

// --- export ----------------------------------------------------------------

// The question before an export of n properties ("Export Properties"). True to go on.
bool ConfirmExport(int n);

// The written-help topic of exporting and importing data files (the Help
// button of their questions).
inline constexpr int DataFilesHelpTopic = 1424;

// True when the blank template is installed; otherwise the error message
// ""<template>" does not exist" and false (the export ends before its dialog).
bool ExportTemplateExists();

// Writes the properties of the keys, in order, into a data file at destPF
// (its folder made when missing, an existing file replaced). Keys without a
// row are skipped. False after "The properties could not be exported to
// file;"<pf>".;;<reason>", destPF as it was.
bool ExportPropIDsToFile(const QList<qint64>& pr1IDs, const QString& destPF);

// "The property has been exported to file;"<pf>"" (n 1) or "The properties
// have been exported ..." otherwise.
QString ExportDoneText(int n, const QString& destPF);

// --- import ----------------------------------------------------------------

enum class TImportChoice { Replace = 0, Import = 1, Skip = 2 };

// The decision for an address of the file that the main database holds
// mainCount times: no question when mainCount is 0, otherwise "Duplicate
// Address" with one or several copies.
TImportChoice AskDuplicateAddress(const QString& address, int mainCount);

// Imports every property of the data file into the main database. True when
// the properties were added (none when the user skipped every one); false
// after the message that tells why, the main database as it was.
bool ImportPropertiesFromDbPF(const QString& sourcePF);

// The import's calls upward.
struct DataFileServices {
    // "Halt program and download a program update": the update page and the
    // end of the program (the main window's).
    std::function<void()> haltForUpdate;
    // The program's and the file's version integers once the copy's version
    // is read, and again (both the program's) once the copy is upgraded.
    std::function<void(int pgmVerInt, int dataVerInt)> versionsOfImport;
};
DataFileServices& dataFileServices();

// --- samples ---------------------------------------------------------------

// The addresses the installed sample files hold, and the older sample set's.
const QStringList& SamplePropAddresses();
const QStringList& PresPropAddresses();
const QStringList& OldSamplePropAddresses();

// The properties of the main database at the sample addresses of the file
// (by its name: "SampleProperties" or "PresProperties"), the older set included.
int CountPropsAtSampleAddresses(const QString& samplePF);

// Imports an installed sample file. When the main database already holds
// properties at its addresses, they are replaced after the question "Import
// Sample Properties" is answered "Replace them" (or at once with consent);
// "&Cancel" imports nothing. A missing file: "cfImport, Sample Props File
// "<pf>" does not exist". True when the samples were added.
bool ImportSampleDataFile(const QString& samplePF, bool consentGiven = false);
