#pragma once
// Finds a component that a form's or frame's stored form must hold, so that it never runs with a
// missing part: a form edited out of step with its code fails at once, naming the part.

#include "framework/Classes.h"
#include "framework/Exceptions.h"

template <class T> T* StoredPart(const fw::TComponent* Root, const QString& Name)
{
    auto* Found = dynamic_cast<T*>(Root->FindComponent(Name));
    if (!Found)
        throw fw::Exception(QStringLiteral("The stored form of %1 has no %2").arg(Root->ClassName(), Name));
    return Found;
}

template <class T> T* StoredPart(const fw::TComponent* Root, const char* Name)
{
    return StoredPart<T>(Root, QString::fromLatin1(Name));
}
