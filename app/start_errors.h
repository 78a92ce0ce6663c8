#pragma once
// The start-up failure: its message is the text shown before the program halts.

#include <QString>

#include <stdexcept>

class EStartDatErr : public std::runtime_error {
public:
    explicit EStartDatErr(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};
