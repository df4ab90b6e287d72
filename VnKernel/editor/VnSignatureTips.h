#pragma once

#include "objects/VnNameEntry.h"

#include <QString>
#include <QStringList>

class QTextBlock;
class QTextCursor;
class VnDefinition;
class VnFunction;
struct VnFunctionSignature;
class VnNamedObject;
class VnSyntaxFormats;

// The tips the definition editors show above the cursor, as HTML texts built from the spans
// of the style sheet: the signatures of the function whose argument list holds the cursor (the
// current argument in bold), the parameters of a component being called, the signatures of an
// operator just typed, or the forms of a new object's declaration after "name =". Stateless,
// GUI thread only.

// The object the tips are about (a function, a component, or the function "=" for the
// declaration forms) and the tips; no object and no tips when nothing is shown.
struct TipResult {
    VnNamedObject* object = nullptr;
    QStringList tips;
};

// The tips at the cursor: empty outside design mode and with a selection.
TipResult TipsAtCursor(const QTextCursor& cursor, const VnDefinition* definition, const VnSyntaxFormats& formats);

// The function or component named by the expression that ends at the position of the block
// (a resolved name that is neither yields null); names receives the names of the object the
// expression's last name resolved to. declaration is set when the expression is exactly a
// name followed by "=" at the start of a temporary object's text. Null for a script
// function's definition.
VnNamedObject* ObjectBeforePosition(VnNamedObject* owner, const QTextBlock& block, int position, VnNameList* names,
                                    bool* declaration);

// The index of the argument that the end of text lies in; text begins with the "(" of the
// call.
int ArgumentIndex(const QString& text, VnNamedObject* owner);

// One tip per signature of the function, in its order; current: the argument in bold, or -1.
TipResult FunctionTips(const VnNameList& names, VnFunction* function, int current, const VnSyntaxFormats& formats);
QString SignatureTip(const VnNameList& names, const VnFunction* function, const VnFunctionSignature& signature,
                     int current, const VnSyntaxFormats& formats);
// The call form of a component: its in parameters numbered 1, 2, ... and its one out
// parameter; no tip when the parameters are not numbered so.
TipResult ComponentTip(VnNamedObject* component, int current, const VnSyntaxFormats& formats);
// One declaration form: the kind word, the name of "=", the names of the objects before the
// argument text (null ones left out), the argument text and the closing object's name.
QString DeclarationTip(const VnSyntaxFormats& formats, const VnNamedObject* equals, const QString& kindWord,
                       const VnNamedObject* first, const VnNamedObject* second, const QString& argument,
                       const VnNamedObject* closing);
