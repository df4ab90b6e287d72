#include "tokens/VnReservedWords.h"

#include "tokens/VnKeyword.h"

#include <QLocale>

#include <array>
#include <memory>

namespace {

// Written forms by keyword id; the symbols (but the comma) are neutral, the rest English.
const char* const kTexts[VnReservedWords::Count] = {
    "(", ")", "{", "}", "[", "]", ",", "&", "then", "else",                                 // 0-9
    "except", "endif", "variable", "label", "type", "unit", "currency", "submodel",           // 10-17
    "component", "parameter", "default", "to", "step", "minimise", "maximise", "as",          // 18-25
    "|", "||", "==", ":=", "=:", "old in", "=>", "in", "linear", "flow",                      // 26-35
    "additive", "inflow", "outflow", "stock", "?", "~", ":", "out", "return", "original",     // 36-45
    "clone", "template", "function", "mutable", "optional", "grid", "subset", "uses", "past",  // 46-54
    "~<", "~>", "~=", "mutated", "extra", "redefine", "redim", "script", "intervals",          // 55-63
    "fixpoints", "index", "conserve", "cumulate", "decumulate", "stages", "locked",            // 64-70
    "~/", "~|", "/~", "/~/", "/~|", "|~", "|~/", "|~|", "|<", ">|",                           // 71-80
    "data", "\xE2\x80\xA6", "object list", "assigning", "keep",                               // 81-85
};

bool InRange(int id) { return id >= 0 && id < VnReservedWords::Count; }

}  // namespace

QString VnReservedWords::Text(int id)
{
    return InRange(id) ? QString::fromUtf8(kTexts[id]) : QString();
}

bool VnReservedWords::IsNeutral(int id)
{
    if (!InRange(id) || id == Comma)
        return false;
    const QString text = Text(id);
    return !text.at(0).isLetter();
}

VnKeyword* VnReservedWords::Keyword(int id)
{
    // Never freed: tokens that refer to keywords may outlive static destruction order.
    static const auto* const keywords = [] {
        auto* table = new std::array<VnKeyword*, Count>();
        for (int i = 0; i < Count; ++i) {
            auto* keyword = new VnKeyword(i);
            keyword->SetName(IsNeutral(i) ? QString() : QStringLiteral("en_GB"), Text(i));
            (*table)[static_cast<size_t>(i)] = keyword;
        }
        return table;
    }();
    return InRange(id) ? (*keywords)[static_cast<size_t>(id)] : nullptr;
}

int VnReservedWords::IdOf(const VnNamedObject* object)
{
    const auto* keyword = dynamic_cast<const VnKeyword*>(object);
    return keyword ? keyword->Id() : -1;
}
