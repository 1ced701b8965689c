#pragma once
// Included in every test through the precompiled header: readable failure output for Qt types.

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& S, std::ostream* Os)
{
    *Os << '"' << S.toStdString() << '"';
}

inline void PrintTo(const QStringList& L, std::ostream* Os)
{
    *Os << '[' << L.join(QStringLiteral(", ")).toStdString() << ']';
}
