#pragma once
// Web and mail links, and opening a file with the desktop's handler. Every
// address goes to the desktop through commonHooks().openAddress.
//
// Links come from stored and imported data, so only harmless ones are opened:
// - web pages: "http" and "https" only;
// - mail: "mailto:" only, the address encoded into the address part (a
//   "?attach=" in it stays part of the address and adds no header);
// - files: only inside the program's documents folder or the installed
//   support folder (links followed first).
// A refusal shows "syExecuteHyperlink, invalid scheme: " or
// "syOpenFilePF, outside the program folders: " and the address.
//
// Each routine returns whether the address was handed to the desktop.

#include "common/text/names.h"

#include <QString>

// Opens path + fileName with the desktop's default handler.
bool syOpenFilePF(const QString& path, const QString& fileName);
bool syOpenFile(const QString& pf);
// A blank address shows "syExecuteHyperlink, Address is blank", utUnknown
// "syExecuteHyperlink, unknown link type"; otherwise the address is completed
// with the type's prefix (stMakeLink) and opened when it is allowed.
bool syExecuteHyperlink(TstHyperLink linkType, const QString& address);
// The page in the browser ("http://" put in front when there is no scheme),
// with the busy cursor meanwhile.
bool syOpenWebPage(const QString& address);
// A new mail to the address in the desktop's mail program.
bool syOpenMailTo(const QString& mailAddress);
