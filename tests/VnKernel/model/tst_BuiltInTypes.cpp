#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNameForms.h"
#include "objects/VnNamedObjectCommands.h"
#include "objects/VnSymbolTable.h"
#include "types/VnElementListType.h"
#include "types/VnIntegerType.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"
#include "types/VnTypeDefinition.h"
#include "undo/VnDoTransaction.h"

#include <QDate>
#include <QSet>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using T = VnNamedType;

class RootObject : public VnNamedObject
{
public:
    explicit RootObject(VnModel* model) : VnNamedObject(model, 0, -1, model->RegisterObjectId()) {}
    int Kind() const override { return SubmodelKind; }
};

// A model with a top-level object; the model owns every object made here.
class BuiltInModel
{
public:
    BuiltInModel() : root(new RootObject(&model))
    {
        model.AdoptObject(root);
        model.SymbolTable()->SetScopeRoot(VnSymbolTable::ModelRoot, root);
    }

    const VnLocaleInfo* English() const { return model.SymbolTable()->Locales()->DefaultLocale(); }
    VnNamedType* Type(int id) const
    {
        VnNamedObject* object = model.SymbolTable()->PredefinedObject(VnNamedObject::TypeKind, id);
        return object ? object->CastToType() : nullptr;
    }
    VnNamedElement* Element(int index) const
    {
        VnNamedObject* object = model.SymbolTable()->PredefinedObject(VnNamedObject::ElementKind, index);
        return object ? object->CastToElement() : nullptr;
    }
    const VnType* Compiled(int id) const { return Type(id)->CompiledType(); }

    void SetForms(VnNamedObject* object, std::initializer_list<const char*> texts)
    {
        VnNameForms forms(English());
        int form = 0;
        for (const char* text : texts)
            forms.SetForm(form++, QString::fromUtf8(text));
        VnNamedObject::SetNamesCommand command(object, forms, 0);
        VnDoTransaction::CurrentOrOwn transaction(&model);
        transaction.DoOrThrow(command);
    }

    // What a loader leaves: the elements of a list read from a file (built-in indices first to
    // first + count - 1, except the missing ones) in a list type of their own.
    VnElementListType* LoadList(int typeId, int first, int count, QSet<int> missing = {})
    {
        VnNamedType* owner = Type(typeId);
        VnPtr<VnElementListType> list(new VnElementListType(0, owner));
        for (int position = 0; position < count; ++position) {
            if (missing.contains(first + position))
                continue;
            auto* element = new VnNamedElement(owner, position, 0x300, first + position);
            model.AdoptObject(element);
            SetForms(element, {"loaded"});
            list->AppendElement(element);
            element->SetList(list.get());
        }
        owner->SetBuiltInListMark(true);
        owner->SetCompiledType(VnPtr<VnType>(list));
        return list.get();
    }

    VnModel model;
    RootObject* root;
};

class BuiltInsTest : public ::testing::Test, protected BuiltInModel
{
};

TEST_F(BuiltInsTest, NewModelHasTheThirteenTypes)
{
    model.EnsureBuiltInTypes();
    model.EnsureBuiltInElements();
    const int year = QDate::currentDate().year();
    const QString horizon = QStringLiteral("date(%1) to date(%2) step 1 month").arg(year).arg(year + 1);

    const struct {
        int id;
        const char* form0;
        int otherForm;
        const char* other;
        uint32_t flags;
        QString text;  // the stored definition text; empty for a type defined without one
    } cases[] = {
        {T::MixedId, "mixed", -1, "", 0x304, "mixed"},
        {T::IntegerId, "integer", 1, "int", 0x304, "integer"},
        {T::RealId, "real", -1, "", 0x304, "real"},
        {T::TextId, "text", -1, "", 0x304, "text"},
        {T::LogicalId, "logical", -1, "", 0x304, "logical"},
        {T::MonthListId, "month list", -1, "", 0x300, ""},
        {T::DayListId, "day list", -1, "", 0x300, ""},
        {T::BasisListId, "basis list", -1, "", 0x300, ""},
        {T::HorizonId, "horizon", -1, "", 0x300, horizon},
        {T::SamplesId, "sample", 2, "samples", 0x300, ""},
        {T::QuarterListId, "quarter list", -1, "", 0x300, ""},
        {T::ErrorId, "error", -1, "", 0x304, "error"},
        {T::RoleListId, "role list", -1, "", 0x300, "__[ __]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form0);
        VnNamedType* type = Type(c.id);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->Parent(), root);
        EXPECT_EQ(type->Flags() & 0xFFFF, c.flags);
        for (int form = 0; form < VnNameForms::FormCount; ++form) {
            const QString expected = form == 0 ? QString::fromUtf8(c.form0)
                                   : form == c.otherForm ? QString::fromUtf8(c.other) : QString();
            EXPECT_EQ(type->Text(English(), form), expected) << "form " << form;
        }
        // The names are in the name index.
        EXPECT_EQ(model.SymbolTable()->FindInScope(root, VnNameEntry(English(), QString::fromUtf8(c.form0), 0), true),
                  type);
        if (!c.text.isEmpty()) {
            // Stored for the next compile, not compiled.
            EXPECT_TRUE(type->Definition()->HasUnparsedText());
            EXPECT_EQ(type->Definition()->Text(), c.text);
            EXPECT_EQ(type->Definition()->TextLocale(), English());
            EXPECT_TRUE(type->HasFlag(VnNamedObject::DefinitionPending));
            EXPECT_EQ(type->CompiledType(), nullptr);
        } else {
            EXPECT_FALSE(type->Definition()->HasTokens());
            EXPECT_NE(type->CompiledType(), nullptr);
        }
    }

    const VnType* sample = Compiled(T::SamplesId);
    ASSERT_EQ(sample->Kind(), VnType::IntegerKind);
    const auto* range = static_cast<const VnIntegerType*>(sample);
    EXPECT_EQ(range->Lower().code, 1);
    EXPECT_EQ(range->Step().code, 1);
    EXPECT_EQ(range->Count().code, 1);
    EXPECT_EQ(range->TypeMode(), VnType::Fixpoints);
}

TEST_F(BuiltInsTest, TypesAreMadeInTheirOrder)
{
    model.EnsureBuiltInTypes();
    const int order[] = {T::ErrorId, T::IntegerId, T::MixedId, T::RealId, T::TextId,
                         T::LogicalId, T::QuarterListId, T::MonthListId, T::DayListId, T::BasisListId,
                         T::HorizonId, T::SamplesId, T::RoleListId};
    for (int i = 1; i < 13; ++i)
        EXPECT_LT(Type(order[i - 1])->ObjectId(), Type(order[i])->ObjectId()) << "type " << order[i];
}

TEST_F(BuiltInsTest, NewModelHasTheTwentyEightElements)
{
    model.EnsureBuiltInTypes();
    model.EnsureBuiltInElements();

    const struct {
        int listId;
        int first;
        std::vector<std::pair<QString, QString>> forms;
    } lists[] = {
        {T::MonthListId,
         0,
         {{"January", "Jan"}, {"February", "Feb"}, {"March", "Mar"}, {"April", "Apr"}, {"May", "May"},
          {"June", "Jun"}, {"July", "Jul"}, {"August", "Aug"}, {"September", "Sep"}, {"October", "Oct"},
          {"November", "Nov"}, {"December", "Dec"}}},
        {T::DayListId,
         12,
         {{"Monday", "Mon"}, {"Tuesday", "Tue"}, {"Wednesday", "Wed"}, {"Thursday", "Thu"}, {"Friday", "Fri"},
          {"Saturday", "Sat"}, {"Sunday", "Sun"}}},
        {T::QuarterListId, 19, {{"Quarter 1", "Q1"}, {"Quarter 2", "Q2"}, {"Quarter 3", "Q3"}, {"Quarter 4", "Q4"}}},
        {T::BasisListId, 23, {{"US 360", ""}, {"Act", ""}, {"Act:360", ""}, {"Act:365", ""}, {"EU 360", ""}}},
    };
    for (const auto& list : lists) {
        VnNamedType* owner = Type(list.listId);
        SCOPED_TRACE(owner->DebugName().toStdString());
        const VnType* type = owner->CompiledType();
        ASSERT_NE(type, nullptr);
        ASSERT_TRUE(type->IsElementList());
        EXPECT_TRUE(owner->HasBuiltInListMark());
        EXPECT_TRUE(owner->Definition()->IsInCompileGraph());
        ASSERT_EQ(type->Cardinality(), int(list.forms.size()));
        for (int position = 0; position < int(list.forms.size()); ++position) {
            VnNamedElement* element = Element(list.first + position);
            ASSERT_NE(element, nullptr) << "element " << list.first + position;
            EXPECT_EQ(element->Parent(), owner);
            EXPECT_EQ(element->Ordinal(), position);
            EXPECT_EQ(element->Flags() & 0xFFFF, 0x300u);
            EXPECT_EQ(element->List(), type);
            EXPECT_EQ(type->CastToList()->ElementObjectAt(position), element);
            EXPECT_EQ(element->Text(English(), 0), list.forms[position].first);
            EXPECT_EQ(element->Text(English(), 1), list.forms[position].second);
            for (int form = 2; form < VnNameForms::FormCount; ++form)
                EXPECT_TRUE(element->Text(English(), form).isEmpty());
        }
    }
    EXPECT_EQ(model.SymbolTable()->PredefinedObject(VnNamedObject::ElementKind, 28), nullptr);
}

TEST_F(BuiltInsTest, EnsuringAgainKeepsWhatExists)
{
    model.EnsureBuiltInTypes();
    model.EnsureBuiltInElements();
    std::vector<VnNamedObject*> types;
    std::vector<const VnType*> compiled;
    for (int id = 0; id < 13; ++id) {
        types.push_back(Type(id));
        compiled.push_back(Type(id)->CompiledType());
    }
    const int objects = model.ObjectsOfKind(VnNamedObject::TypeKind).size()
                      + model.ObjectsOfKind(VnNamedObject::ElementKind).size();

    model.EnsureBuiltInTypes();
    model.EnsureBuiltInElements();
    for (int id = 0; id < 13; ++id) {
        EXPECT_EQ(Type(id), types[id]) << "type " << id;
        EXPECT_EQ(Type(id)->CompiledType(), compiled[id]) << "type " << id;
    }
    EXPECT_EQ(model.ObjectsOfKind(VnNamedObject::TypeKind).size()
                  + model.ObjectsOfKind(VnNamedObject::ElementKind).size(),
              objects);
}

TEST_F(BuiltInsTest, OnlyListsMissingAnElementAreRebuilt)
{
    const struct {
        const char* name;
        QSet<int> missing;  // built-in element indices the file lacks
        QSet<int> rebuilt;  // the lists that get a new list type
    } cases[] = {
        {"no quarter elements", {19, 20, 21, 22}, {T::QuarterListId}},
        {"first basis element", {23}, {T::BasisListId}},
        {"one month and one day", {5, 18}, {T::MonthListId, T::DayListId}},
        {"nothing", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuiltInModel fresh;
        fresh.model.EnsureBuiltInTypes();
        const int firsts[] = {0, 12, 19, 23};
        const int counts[] = {12, 7, 4, 5};
        const int ids[] = {T::MonthListId, T::DayListId, T::QuarterListId, T::BasisListId};
        VnPtr<const VnType> loaded[4];
        for (int i = 0; i < 4; ++i)
            loaded[i] = fresh.LoadList(ids[i], firsts[i], counts[i], c.missing);
        std::vector<VnNamedElement*> before;
        for (int index = 0; index < 28; ++index)
            before.push_back(fresh.Element(index));

        fresh.model.EnsureBuiltInElements();

        for (int i = 0; i < 4; ++i) {
            const VnType* now = fresh.Compiled(ids[i]);
            EXPECT_EQ(now != loaded[i].get(), c.rebuilt.contains(ids[i])) << "list " << ids[i];
            ASSERT_EQ(now->Cardinality(), counts[i]);
            for (int position = 0; position < counts[i]; ++position) {
                const int index = firsts[i] + position;
                VnNamedElement* element = fresh.Element(index);
                ASSERT_NE(element, nullptr) << "element " << index;
                EXPECT_EQ(now->CastToList()->ElementObjectAt(position), element);
                EXPECT_EQ(element->List(), now);
                if (c.missing.contains(index)) {
                    EXPECT_NE(element->Text(fresh.English(), 0), QStringLiteral("loaded"));
                } else {
                    // Reused as it was, names included.
                    EXPECT_EQ(element, before[index]);
                    EXPECT_EQ(element->Text(fresh.English(), 0), QStringLiteral("loaded"));
                }
            }
        }
    }
}

TEST_F(BuiltInsTest, BasisListTakesAnElementOfTheName)
{
    model.EnsureBuiltInTypes();
    VnNamedType* basis = Type(T::BasisListId);
    // An "Act" element outside the built-in table, and an "Act:360" that is no element.
    auto* act = new VnNamedElement(basis, 0, 0x300, -1);
    model.AdoptObject(act);
    SetForms(act, {"Act", "A"});
    auto* notElement = new VnNamedType(basis, 0);
    model.AdoptObject(notElement);
    SetForms(notElement, {"Act:360"});

    model.EnsureBuiltInElements();

    EXPECT_EQ(Element(24), act);
    EXPECT_EQ(act->PredefinedId(), 24);
    EXPECT_EQ(act->Ordinal(), 1);
    EXPECT_EQ(act->Text(English(), 1), QStringLiteral("A"));
    EXPECT_NE(Element(25), nullptr);
    EXPECT_NE(static_cast<VnNamedObject*>(Element(25)), notElement);
    const VnType* list = basis->CompiledType();
    ASSERT_EQ(list->Cardinality(), 5);
    const char* names[] = {"US 360", "Act", "Act:360", "Act:365", "EU 360"};
    for (int position = 0; position < 5; ++position) {
        EXPECT_EQ(list->CastToList()->ElementObjectAt(position), Element(23 + position));
        EXPECT_EQ(Element(23 + position)->Text(English(), 0), QString::fromUtf8(names[position]));
    }
}

TEST_F(BuiltInsTest, SampleFormsOfOldFilesAreRepaired)
{
    const struct {
        int version;
        bool repaired;
    } cases[] = {{112, true}, {0, true}, {113, false}, {200, false}, {-1, false}};
    model.EnsureBuiltInTypes();
    VnNamedType* sample = Type(T::SamplesId);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        SetForms(sample, {"draw", "d", "draws"});
        const VnType* compiled = sample->CompiledType();
        model.SetStoredFormatVersion(c.version);
        model.EnsureBuiltInTypes();
        EXPECT_EQ(Type(T::SamplesId), sample);
        EXPECT_EQ(sample->Text(English(), 0), c.repaired ? QStringLiteral("sample") : QStringLiteral("draw"));
        EXPECT_EQ(sample->Text(English(), 1), c.repaired ? QString() : QStringLiteral("d"));
        EXPECT_EQ(sample->Text(English(), 2), c.repaired ? QStringLiteral("samples") : QStringLiteral("draws"));
        EXPECT_EQ(sample->CompiledType(), compiled);
    }
}

TEST_F(BuiltInsTest, ModelWithoutTopLevelObjectRaises)
{
    model.SymbolTable()->SetScopeRoot(VnSymbolTable::ModelRoot, nullptr);
    EXPECT_THROW(model.EnsureBuiltInTypes(), VnSystemException);
    EXPECT_EQ(Type(T::MixedId), nullptr);
}

TEST_F(BuiltInsTest, BasicTypesAlwaysCarryThePredefinedFlag)
{
    for (int id = -1; id < 13; ++id) {
        VnModel other;
        RootObject top(&other);
        const VnNamedType type(&top, VnNamedObject::LockAuto, id);
        const bool basic = (id >= T::MixedId && id <= T::LogicalId) || id == T::ErrorId;
        EXPECT_EQ(type.HasFlag(VnNamedObject::PredefinedUnitFlag), basic) << "id " << id;
        EXPECT_TRUE(type.HasFlag(VnNamedObject::LockAuto));
        EXPECT_EQ(T::IsBasicTypeId(id), basic);
    }
}

TEST_F(BuiltInsTest, BuiltInListMarkIsTheDefinitionBit)
{
    VnNamedType type(root, 0);
    VnTypeDefinition& definition = *type.Definition();
    EXPECT_FALSE(type.HasBuiltInListMark());
    type.SetBuiltInListMark(true);
    EXPECT_TRUE(definition.State() & VnTypeDefinition::BuiltInListBit);
    type.SetBuiltInListMark(false);
    EXPECT_FALSE(definition.State() & VnTypeDefinition::BuiltInListBit);
    // A state word written as a whole carries the mark with it.
    definition.SetState(VnTypeDefinition::BuiltInListBit | VnTypeDefinition::TokensSetBit);
    EXPECT_TRUE(type.HasBuiltInListMark());
    definition.SetState(VnTypeDefinition::TokensSetBit);
    EXPECT_FALSE(type.HasBuiltInListMark());
}

TEST_F(BuiltInsTest, StoreTextMarksTheObjectAndKeepsTheTextUnparsed)
{
    VnNamedType type(root, 0);
    const VnLocaleInfo* german = VnNamedObject::LocaleByName(QStringLiteral("de_DE"));
    type.StoreText(QStringLiteral("1 bis 5"), german);
    EXPECT_TRUE(model.ChangedObjects().contains(&type));
    EXPECT_TRUE(type.HasFlag(VnNamedObject::DefinitionPending));
    EXPECT_TRUE(type.Definition()->HasUnparsedText());
    EXPECT_EQ(type.Definition()->Text(), QStringLiteral("1 bis 5"));
    EXPECT_EQ(type.Definition()->TextLocale(), german);

    // An object without a definition is only marked changed.
    RootObject plain(&model);
    plain.StoreText(QStringLiteral("x"), german);
    EXPECT_TRUE(model.ChangedObjects().contains(&plain));
    EXPECT_FALSE(plain.HasFlag(VnNamedObject::DefinitionPending));
}

}  // namespace
