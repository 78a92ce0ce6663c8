/*
 * Loads and stores the cloud settings record and uses it to bring up a connection through a local
 * callback port. clReadCloudRec fills the record from the settings file and, when the cloud is on
 * without a computer name, asks for one and saves the result through clWriteCloudRec.
 * ConnectCloudWithRetry hands the port and address to the storage component by SyncCallBackPort
 * before each attempt and lowers the port after failures. The flag clCloudOffThisRun links reading
 * and writing: a refused name sets it, and later writes then leave an already stored choice alone.
 */
#include "database/cloud_settings.h"

#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "common/reset_list.h"
#include "common/text/text_prims.h"
#include "database/db_services.h"
#include "database/sql_builders.h"

namespace {

const QString kSection = QStringLiteral("Backup");

// The record read from the file, the defaults for missing keys.
TclCloudRec readKeys(const IniFile& ini) {
    TclCloudRec rec;
    rec.BackupInitDir = ini.readString(kSection, QStringLiteral("BackupInitDir"), QString());
    rec.UsingDrive = ini.readBool(kSection, QStringLiteral("UsingDrive"), false);
    rec.UsingDropBox = ini.readBool(kSection, QStringLiteral("UsingDropbox"), false);
    rec.CloudService = ini.readString(kSection, QStringLiteral("CloudService"), QStringLiteral("Dropbox"));
    rec.CloudNumCptrs = ini.readString(kSection, QStringLiteral("CloudNumCptrs"), QStringLiteral("1 Computer"));
    rec.CptrName = ini.readString(kSection, QStringLiteral("CptrName"), QString());
    rec.CallBackPort = ini.readInteger(kSection, QStringLiteral("CallBackPort"), 0);
    rec.CallBackURL = ini.readString(kSection, QStringLiteral("CallBackURL"), QString());
    return rec;
}

}  // namespace

bool clCloudOffThisRun = false;

namespace {
const ResetRegistration kResets{"clCloudOffThisRun", [] { clCloudOffThisRun = false; }};
}  // namespace

QString clDefaultCallBackURL() { return QStringLiteral("http://127.0.0.1:8888"); }

TclCloudRec clReadCloudRec() {
    if (!paCheckCreateIniFilesPath())
        return TclCloudRec{};
    TclCloudRec rec;
    {
        // The block closes the reader before clWriteCloudRec below opens the same file again for
        // writing.
        const IniFile ini(paGetCloudIniPF());
        rec = readKeys(ini);
    }
    // With the cloud off or a name present, nothing is asked and nothing is written.
    if (!rec.UsingDropBox || stNotBlank(rec.CptrName))
        return rec;
    viInfo(QStringLiteral("Because you are using the Cloud for Backup and Restore,;we need a unique name for this "
                          "computer."));
    for (;;) {
        const std::optional<QString> name = dbServices().askCptrName(
            QStringLiteral("Computer Name"), QStringLiteral("Give this Computer a Unique Name."), 30, rec.CptrName);
        // A cancel must set both values: the record's false turns the cloud off in memory, and the
        // flag keeps a later clWriteCloudRec from storing that false over the user's choice.
        if (!name) {
            viInfo(QStringLiteral("Without a name for this computer the cloud is not used this time."));
            rec.UsingDropBox = false;
            clCloudOffThisRun = true;
            return rec;
        }
        // A blank answer brings the notice below and the question again; a given name is cut to 30
        // characters, the same number the question is given.
        if (stNotBlank(*name)) {
            rec.CptrName = name->left(30);
            break;
        }
        viInfo(QStringLiteral("This computer must have a unique name."));
    }
    clWriteCloudRec(rec);
    return rec;
}

bool clWriteCloudRec(const TclCloudRec& rec) {
    if (!paCheckCreateIniFilesPath())
        return false;
    IniFile ini(paGetCloudIniPF());
    ini.writeString(kSection, QStringLiteral("BackupInitDir"), rec.BackupInitDir);
    ini.writeBool(kSection, QStringLiteral("UsingDrive"), rec.UsingDrive);
    // Example: the file holds true and the name was refused, so the record holds false. The flag
    // is set and the key exists, so the write is skipped, the file still says true and the next
    // run asks for the name again. A file without the key gets the record's value.
    if (!clCloudOffThisRun || !ini.valueExists(kSection, QStringLiteral("UsingDropbox")))
        ini.writeBool(kSection, QStringLiteral("UsingDropbox"), rec.UsingDropBox);
    ini.writeString(kSection, QStringLiteral("CloudService"), rec.CloudService);
    ini.writeString(kSection, QStringLiteral("CloudNumCptrs"), rec.CloudNumCptrs);
    ini.writeString(kSection, QStringLiteral("CptrName"), rec.CptrName);
    ini.writeInteger(kSection, QStringLiteral("CallBackPort"), rec.CallBackPort);
    ini.writeString(kSection, QStringLiteral("CallBackURL"), rec.CallBackURL);
    return ini.save();
}

bool clUsingCloud(const TclCloudRec& rec) { return rec.UsingDropBox; }

// Compared with the exact text that clAskNumberOfCptrs returns; any other text, an empty one
// included, does not count as several computers.
bool clUsingMultipleCptrs(const TclCloudRec& rec) { return rec.CloudNumCptrs == QLatin1String("2 or 3 Computers"); }

QDateTime GetDbLastUpdatedDT() {
    const QString text =
        sqGetMaxDateTime(DataRec.BackupMaxDTTblName.isEmpty() ? QStringLiteral("prTbl1") : DataRec.BackupMaxDTTblName,
                         QStringLiteral("WhenUpdated"));
    // Only the first 19 characters are parsed, so a stored time with milliseconds (23 characters)
    // loses its last four. A date alone fails here and is taken as midnight of that day by the
    // next step; an empty text fails both, and the result is invalid.
    QDateTime dt = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return dt;
}

void SyncCallBackPort(CloudCallBack& component, TclCloudRec& rec) {
    // The address alone decides the direction. Once the record has one, later calls carry a port
    // lowered in the record over to the component.
    if (stBlank(rec.CallBackURL)) {
        rec.CallBackPort = component.port;
        rec.CallBackURL = component.url;
        clWriteCloudRec(rec);
    } else {
        component.port = rec.CallBackPort;
        component.url = rec.CallBackURL;
    }
}

namespace {

// The message of a lowered port; the record takes the lower port, and its
// address the lower port's text in place of the first occurrence of the old.
void lowerPort(TclCloudRec& rec) {
    const qint32 p = rec.CallBackPort;
    DialogMac(
        QStringLiteral("Can't Connect to the Web"),
        QStringLiteral("We can't connect to the web on Port %1,;so we'll try again on Port %2.").arg(p).arg(p - 1),
        mtInformation, {QStringLiteral("Try to connect on Port %1").arg(p - 1)}, 0, viNotBeep);
    rec.CallBackPort = p - 1;
    const QString old = QString::number(p);
    // Port 8888 becomes 8887, and an address ending in 8888 then ends in 8887. When the address
    // does not contain the old number it stays as it is and only the port falls.
    const qsizetype at = rec.CallBackURL.indexOf(old);
    if (at >= 0)
        rec.CallBackURL.replace(at, old.size(), QString::number(p - 1));
}

}  // namespace

QString clSignInCancelledText() { return QStringLiteral("The sign-in was cancelled."); }

bool ConnectCloudWithRetry(CloudCallBack& component, TclCloudRec& rec, const CloudConnectAttempt& attempt) {
    // The count selects the dialog and ends the loop. With a start at 8888 and the user online,
    // the attempts run on 8888, 8887, 8886 and 8885, and the fourth failure ends them.
    int failures = 0;
    for (;;) {
        SyncCallBackPort(component, rec);
        const std::optional<QString> reason = attempt(component.port, component.url);
        // A cancel is known only by its text, so an attempt must return exactly
        // clSignInCancelledText() for the loop to end without further questions.
        const bool cancelled = reason && *reason == clSignInCancelledText();
        if (!reason) {
            // A success at the first attempt writes nothing here. After a failure the pair that
            // worked is stored, so the next run can start with it.
            if (failures > 0) {
                rec.CallBackPort = component.port;
                rec.CallBackURL = component.url;
                clWriteCloudRec(rec);
            }
            return true;
        }
        ++failures;
        if (cancelled)
            return false;
        if (failures == 1) {
            const int online = DialogMac(
                QStringLiteral("Can't Connect to the Web"),
                PgmRec.PgmName +
                    QStringLiteral(" can't connect to the web.;;Please make sure your computer is connected to the "
                                   "web.;;If you are not sure, see if your web browser will connect."),
                mtConfirmation,
                {QStringLiteral("I am connected to the web"), QStringLiteral("I am not connected to the web")}, 0,
                viNotBeep);
            // Any answer but the first leads to the offline question. Trying again leaves the port
            // alone, and because the count stays at one, the next failure is the second and goes
            // straight to lowering the port.
            if (online != 1) {
                const int again = DialogMac(
                    QStringLiteral("Computer Not Connected"),
                    QStringLiteral("1. Please connect your computer to the web.;;2. Then try to connect to the cloud "
                                   "again."),
                    mtConfirmation, {QStringLiteral("Try to connect again."), QStringLiteral("Quit trying")}, 0,
                    viNotBeep);
                if (again != 1)
                    return false;
                // The same port once more; the count stays at one failure.
                failures = 1;
                continue;
            }
            lowerPort(rec);
        } else if (failures <= 3) {
            lowerPort(rec);
        } else {
            viInfo(QStringLiteral("After trying several times we can't connect to the web."));
            return false;
        }
    }
}

std::optional<QString> clAskNumberOfCptrs() {
    const int b = DialogMac(QStringLiteral("Number of Computers"),
                            QStringLiteral("Will you be using just one computer with Quorvane Analzyer;or will you be "
                                           "synchronizing two or three computers?"),
                            mtConfirmation,
                            {QStringLiteral("Using 1 Computer"), QStringLiteral("Synchronizing 2 or 3 Computers"),
                             QStringLiteral("Help"), QStringLiteral("&Cancel")},
                            4, viNotBeep);
    if (b == 1)
        return QStringLiteral("1 Computer");
    if (b == 2)
        return QStringLiteral("2 or 3 Computers");
    if (b == 3)
        ShowHelpNum(CloudSettingsHelpTopic);
    // Help and cancel both end here without a value, so a caller cannot tell them apart.
    return std::nullopt;
}
