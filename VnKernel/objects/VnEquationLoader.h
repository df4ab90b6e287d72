#pragma once

#include <QVector>

class QTextStream;
class VnNamedObject;
class VnSymbolTable;

// Reads structured equation text (the format the equation storer writes) into the symbol
// table's model: finds or creates the objects the text names and sets their definitions,
// scenario values, locks, names, documentation and label texts. With a target the objects lie
// under it and every change is checked against the change rules first. The caller sets the
// stream's codec and opens the transaction or model change that records the commands; the
// load opens none. The collection's current locale is the same after the load as before, also
// when it fails. Failures raise VnUserException ("Load equations" texts); the changes made
// until then stay with the caller's transaction. Answers the objects made, in creation order.
QVector<VnNamedObject*> LoadEquationText(VnSymbolTable& table, QTextStream& stream, VnNamedObject* target);
