#pragma once

class VnFormatChoices;

// The owner of a model (the document, or the model a source model belongs to): the side that
// can ask the user when the model itself cannot decide.
class VnModelOwner
{
public:
    // Shows the choices and returns the index of the format the user picks, or a negative
    // number when the user declines. Runs synchronously on the caller's (the GUI) thread.
    virtual int ChooseFormat(VnFormatChoices& choices) = 0;

protected:
    VnModelOwner() = default;
    VnModelOwner(const VnModelOwner&) = default;
    VnModelOwner& operator=(const VnModelOwner&) = default;
    ~VnModelOwner() = default;
};
