#include "objects/VnSymbolTable.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "objects/VnKindLetters.h"

namespace {

using namespace Vn::Kernel::KindLetters;

struct TokenObject {
    int kind;
    int32_t id;
};

// The object of each keyword token, by kind and PredefinedId.
const TokenObject kTokenObjects[VnSymbolTable::KeywordTokenCount] = {
    {K, 26}, {K, 27}, {K, 32}, {K, 6}, {K, 0}, {K, 1}, {K, 2}, {K, 3}, {K, 4}, {K, 5},               // 0-9
    {K, 21}, {K, 22}, {K, 63}, {K, 64}, {K, 69}, {K, 70}, {K, 49}, {K, 47}, {K, 48}, {K, 50},        // 10-19
    {K, 33}, {K, 42}, {K, 44}, {K, 43}, {K, 51}, {F, 2}, {K, 25}, {K, 46}, {K, 45}, {K, 37},         // 20-29
    {K, 38}, {K, 36}, {K, 84}, {K, 34}, {K, 52}, {K, 35}, {K, 39}, {K, 20}, {F, 282}, {T, 0},        // 30-39
    {T, 1}, {T, 2}, {T, 3}, {T, 4}, {T, 11}, {F, 28}, {F, 37}, {F, 29}, {F, 30}, {F, 31},            // 40-49
    {F, 58}, {F, 154}, {F, 155}, {F, 156}, {V, 9}, {V, 10}, {V, 0}, {V, 1}, {V, 2}, {V, 3},          // 50-59
    {V, 4}, {V, 5}, {V, 6}, {V, 7}, {V, 8}, {F, 114}, {F, 117}, {K, 28}, {K, 40}, {F, 123},          // 60-69
    {K, 8}, {K, 9}, {K, 10}, {K, 11}, {F, 163}, {F, 164}, {K, 41}, {K, 55}, {K, 56}, {K, 57},        // 70-79
    {K, 58}, {K, 59}, {K, 60}, {K, 61}, {K, 81}, {F, 397},                                           // 80-85
};

// The size of the table of predefined objects of a kind; -1 where the table has no fixed size.
int TableSize(int kind)
{
    switch (kind) {
    case VnNamedObject::KeywordKind:
        return VnSymbolTable::KeywordCount;
    case VnNamedObject::UnitKind:
        return VnSymbolTable::UnitCount;
    case VnNamedObject::ElementKind:
        return VnSymbolTable::ElementCount;
    case VnNamedObject::VariableKind:
        return VnSymbolTable::VariableCount;
    case VnNamedObject::TypeKind:
        return VnSymbolTable::TypeCount;
    case VnNamedObject::DiagramKind:
        return VnSymbolTable::DiagramCount;
    case VnNamedObject::FunctionKind:
        return -1;
    default:
        return 0;
    }
}

}  // namespace

VnSymbolTable::VnSymbolTable(VnModel* model) : mModel(model) {}

VnSymbolTable::~VnSymbolTable() = default;

VnNamedObject* VnSymbolTable::ScopeRootAt(int index) const
{
    return index >= 0 && index < ScopeRootCount ? mScopeRoots[static_cast<size_t>(index)] : nullptr;
}

void VnSymbolTable::SetScopeRoot(int index, VnNamedObject* object)
{
    if (index >= 0 && index < ScopeRootCount)
        mScopeRoots[static_cast<size_t>(index)] = object;
}

VnNamedObject* VnSymbolTable::PredefinedObject(int kind, int32_t id) const
{
    const int size = TableSize(kind);
    if (id < 0 || (size >= 0 && id >= size))
        return nullptr;
    return mModel->PredefinedObject(kind, id);
}

void VnSymbolTable::InsertEntry(VnNamedObject* object, const VnNameEntry& entry)
{
    mNameIndex.emplace(entry.Text(), IndexEntry{entry.Locale(), entry.Text(), entry.Form(), object});
}

void VnSymbolTable::RemoveEntry(VnNamedObject* object, const VnNameEntry& entry)
{
    const auto range = mNameIndex.equal_range(entry.Text());
    for (auto it = range.first; it != range.second; ++it) {
        const IndexEntry& indexed = it->second;
        if (indexed.object == object && indexed.locale == entry.Locale() && indexed.form == entry.Form()
            && indexed.text == entry.Text()) {
            mNameIndex.erase(it);
            return;
        }
    }
}

void VnSymbolTable::Unregister(VnNamedObject* object)
{
    if (object->Kind() == VnNamedObject::IndexKind)
        return;
    for (const VnNameEntry& entry : object->Names())
        RemoveEntry(object, entry);
}

void VnSymbolTable::BuildKeywordTokens()
{
    if (mKeywordTokens)
        return;
    auto tokens = std::make_unique<std::array<VnToken, KeywordTokenCount>>();
    for (int i = 0; i < KeywordTokenCount; ++i) {
        const TokenObject& target = kTokenObjects[i];
        (*tokens)[static_cast<size_t>(i)] =
            VnToken(new VnToken::RToken(PredefinedObject(target.kind, target.id), false));
    }
    mKeywordTokens = std::move(tokens);
}

VnToken VnSymbolTable::KeywordToken(int entry) const
{
    if (!mKeywordTokens || entry < 0 || entry >= KeywordTokenCount)
        return VnToken();
    return (*mKeywordTokens)[static_cast<size_t>(entry)];
}

VnTokenRef VnSymbolTable::ItemOf(int entry, uint32_t layout) const
{
    return VnTokenRef(layout, KeywordToken(entry));
}
