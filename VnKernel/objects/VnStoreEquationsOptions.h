#pragma once

#include "base/VnException.h"

#include <QString>

// The user's "Copy/save equations" options, held by the application.
struct VnStoreEquationsOptions {
    // Raised when the style sheet to embed cannot be read.
    class CssReadException : public VnUserException
    {
    public:
        // fileName: the style sheet file that could not be opened.
        explicit CssReadException(const QString& fileName);
    };

    enum Arrangement : int {
        ByObjects = 0,
        ByProperties = 1,
    };
    static constexpr int HtmlFormat = 1;

    int format = HtmlFormat;  // HtmlFormat, any other value plain text
    int arrangement = ByProperties;
    QString localStyleSheetRoot;
    QString remoteStyleSheetRoot;
    QString styleSheetLocation = QStringLiteral("Equations.css");  // relative to either root
    bool includePredefinedReadOnly = false;  // built-in objects qualify without a selection
    bool includeTranslations = true;
    bool includeDescriptions = false;
    bool includeNotes = false;
    bool linkLocalStyleSheet = true;
    bool linkRemoteStyleSheet = true;
    bool embedLocalStyleSheet = true;
    bool includeValues = false;  // values of every object with values, not only of scenario copies
    bool includeLockSettings = false;
    bool includeLabelTexts = true;
    bool storeRichText = true;  // documentation and label texts in their HTML form
    double indentationSize = 0.5;
    QString indentationUnit = QStringLiteral("cm");  // "in", "cm", "mm", "pt" or "pc"
    // Every object qualifies, whatever the selection.
    bool wholeModel = false;
    // A variable's value (a type's type definition) leads its definition entry.
    bool valuesBeforeDefinitions = false;
    // The columns at which literal lists and other tokens continue on a new line.
    int listWidth = 120;
    int tokenWidth = 1200;
};
