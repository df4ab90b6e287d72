#pragma once

#include <QString>

class VnNamedObject;

// The classes of equation text that editors, writers and tips colour alike; each indexes a
// character format of VnSyntaxFormats.
struct VnTokenClass {
    enum Value : int {
        UnknownName = 0,  // unknown objects and names that resolve to nothing
        Number = 1,
        Text = 2,
        Element = 3,
        BuiltInElement = 4,
        Unit = 5,
        BuiltInUnit = 6,
        Type = 7,
        BuiltInType = 8,
        Constant = 9,
        BuiltInConstant = 10,
        Variable = 11,  // also probes
        BuiltInVariable = 12,
        Index = 13,
        Submodel = 14,
        BuiltInSubmodel = 15,
        Component = 16,
        BuiltInComponent = 17,
        Function = 18,
        BuiltInFunction = 19,
        Keyword = 20,    // keywords written as words
        Separator = 21,  // keywords written with symbols: brackets, commas, ":="
        Operator = 22,   // functions written with symbols
        CellReference = 23,
        Plain = 24,  // white space and everything unclassified
    };
    static constexpr int Count = 25;

    // The class of a name of an object of that kind, written as text: a symbolic keyword is a
    // separator, a symbolic function an operator; the built-in variant for a built-in object
    // (for functions only when builtInFunctionsApart); a variable that counts as a constant a
    // constant. Probes and the kinds without a class of their own (labels, temporary objects,
    // diagrams) give Plain; callers that treat them otherwise decide before asking.
    static int OfKind(int kind, const QString& text, bool constant, bool builtIn, bool builtInFunctionsApart);
    // Whether an object is built in: it carries a predefined id (0 or more).
    static bool IsBuiltIn(const VnNamedObject* object);
    // Whether an object is a variable that the editors show as a constant.
    static bool IsConstant(const VnNamedObject* object);
};

// Whether a keyword's or function's text is written with symbols: its first character is
// neither a letter nor a digit, and the text is not empty, not a single unit symbol ("$",
// "%", ...) and does not begin with "#", "&", "'", "." or "_".
bool IsSymbolicText(const QString& text);
