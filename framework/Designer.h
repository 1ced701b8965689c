#pragma once
// The form designer's services that design-time code of a control calls. This program has no
// designer: whoever designs a form (tests do) sets one for it.

namespace fw {

class TFmxObject;

class IDesigner {
public:
    virtual ~IDesigner() = default;
    /// Marks the designed form as modified.
    virtual void Modified() = 0;
};

/// The designer of the form Root, or nullptr (always at run time).
IDesigner* FindDesigner(const TFmxObject* Root);
/// Sets the designer of Root (nullptr clears it). Not owned; forgotten when Root is freed.
void SetDesigner(TFmxObject* Root, IDesigner* Designer);

} // namespace fw
