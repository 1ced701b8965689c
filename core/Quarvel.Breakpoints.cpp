#include "core/Quarvel.Breakpoints.h"

#include <QString>

namespace Quarvel {

namespace {

constexpr std::array<const char16_t*, BreakpointCount> BreakpointNames { u"xs", u"sm", u"md", u"lg", u"xl", u"xxl" };

} // namespace

QString BreakpointName(int32_t Index)
{
    if (Index < 0 || Index >= BreakpointCount)
        return {};
    // The names are static text: the string shares it rather than copying it.
    return QString::fromRawData(reinterpret_cast<const QChar*>(BreakpointNames[Index]),
        qsizetype(std::char_traits<char16_t>::length(BreakpointNames[Index])));
}

int32_t BreakpointIndexOfName(const QString& Name)
{
    for (int32_t I = 0; I < BreakpointCount; ++I)
        if (Name == QStringView(BreakpointNames[I]))
            return I;
    return -1;
}

} // namespace Quarvel
