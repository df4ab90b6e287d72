#pragma once

#include <QString>

class VnKeyword;
class VnNamedObject;

// The reserved words and symbols of the equation language by keyword id, with their written
// forms: the symbols in the neutral configuration, the words and the comma in English (UK).
class VnReservedWords
{
public:
    enum Id : int {
        OpenParen = 0,
        CloseParen = 1,
        OpenBrace = 2,
        CloseBrace = 3,
        OpenBracket = 4,
        CloseBracket = 5,
        Comma = 6,
        Ampersand = 7,
        Then = 8,
        Else = 9,
        Except = 10,
        Endif = 11,
        Variable = 12,
        Label = 13,
        Type = 14,
        Unit = 15,
        Currency = 16,
        Submodel = 17,
        Component = 18,
        Parameter = 19,
        Default = 20,
        To = 21,
        Step = 22,
        Minimise = 23,
        Maximise = 24,
        As = 25,
        Bar = 26,
        DoubleBar = 27,
        DoubleEquals = 28,
        ColonEquals = 29,
        EqualsColon = 30,
        OldIn = 31,
        Arrow = 32,
        In = 33,
        Linear = 34,
        Flow = 35,
        Additive = 36,
        Inflow = 37,
        Outflow = 38,
        Stock = 39,
        QuestionMark = 40,
        Tilde = 41,
        Colon = 42,
        Out = 43,
        Return = 44,
        Original = 45,
        Clone = 46,
        Template = 47,
        Function = 48,
        Mutable = 49,
        Optional = 50,
        Grid = 51,
        Subset = 52,
        Uses = 53,
        Past = 54,
        TildeLess = 55,
        TildeGreater = 56,
        TildeEquals = 57,
        Mutated = 58,
        Extra = 59,
        Redefine = 60,
        Redim = 61,
        Script = 62,
        Intervals = 63,
        Fixpoints = 64,
        Index = 65,
        Conserve = 66,
        Cumulate = 67,
        Decumulate = 68,
        Stages = 69,
        Locked = 70,
        TildeSlash = 71,
        TildeBar = 72,
        SlashTilde = 73,
        SlashTildeSlash = 74,
        SlashTildeBar = 75,
        BarTilde = 76,
        BarTildeSlash = 77,
        BarTildeBar = 78,
        BarLess = 79,
        GreaterBar = 80,
        Data = 81,
        Ellipsis = 82,
        ObjectList = 83,
        Assigning = 84,
        Keep = 85,
    };
    static constexpr int Count = 86;

    // The written form (long singular) of a keyword id; empty outside 0..85.
    static QString Text(int id);
    // Whether the keyword is named in the neutral configuration (the symbols but the comma).
    static bool IsNeutral(int id);

    // The process-wide keyword objects named in the default language, standing in for a model's
    // keyword table until models make their own; null outside 0..85.
    static VnKeyword* Keyword(int id);
    // The keyword id of a keyword object; -1 for null and for any other object.
    static int IdOf(const VnNamedObject* object);
};
