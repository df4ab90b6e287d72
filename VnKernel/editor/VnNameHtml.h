#pragma once

#include <QString>

class VnNamedObject;
class VnSymbolTable;

// Names and numbers in the editor colours as HTML, for the analysis wizards. Every text is
// HTML-escaped; the style comes from the application's VnSyntaxFormats.
namespace Vn::Editor {

// A name (not quoted) in the class of an object of that kind: built-in functions told apart,
// probes and the kinds without a class plain.
QString NameHtml(const QString& name, int kind, bool constant, bool builtIn, bool capitalise);
QString ElementNameHtml(const QString& name, bool builtIn, bool capitalise);
QString VariableNameHtml(const QString& name, bool constant, bool builtIn, bool capitalise);
// The object's name in its model's current locale, in the class of its kind.
QString ObjectNameHtml(const VnNamedObject& object, bool capitalise);
// A number written with "," grouping and "." as decimal mark, in the separators of the symbol
// table's current locale, in the Number class.
QString NumberHtml(const VnSymbolTable& table, const QString& number);

}  // namespace Vn::Editor
