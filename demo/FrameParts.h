#pragma once
// Finds a component that a frame's stored form must hold, so that a frame never runs with a
// missing part: a form edited out of step with its frame fails at once, naming the part.

#include "framework/Classes.h"
#include "framework/Exceptions.h"

template <class T> T* StoredPart(const fw::TComponent* Root, const QString& Name)
{
    auto* Found = dynamic_cast<T*>(Root->FindComponent(Name));
    if (!Found)
        throw fw::Exception(QStringLiteral("The stored form of %1 has no %2").arg(Root->ClassName(), Name));
    return Found;
}
