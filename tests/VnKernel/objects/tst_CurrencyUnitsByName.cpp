#include "VnObjectTestSupport.h"
#include "VnTestLocales.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "objects/VnSymbolTable.h"
#include "undo/VnCommand.h"
#include "undo/VnUndoManager.h"
#include "units/VnCurrency.h"
#include "units/VnNamedUnit.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>
#include <utility>

namespace {

// Runs an action when undo or redo replays it.
class ReplayedAction : public VnCommand
{
public:
    explicit ReplayedAction(std::function<void()> action) : mAction(std::move(action)) {}
    void Do(VnUndoManager&) override { mAction(); }

private:
    std::function<void()> mAction;
};

// Sets the two switches that allow creation by name for its lifetime.
class CreateByName
{
public:
    CreateByName(bool first, bool second)
    {
        VnModel::AllowCreateByName(0) = first;
        VnModel::AllowCreateByName(1) = second;
    }
    CreateByName(const CreateByName&) = delete;
    CreateByName& operator=(const CreateByName&) = delete;
    ~CreateByName()
    {
        VnModel::AllowCreateByName(0) = false;
        VnModel::AllowCreateByName(1) = false;
    }
};

class CurrencyUnitsByNameTest : public ::testing::Test
{
protected:
    CurrencyUnitsByNameTest() : manager(&model)
    {
        Table().SetScopeRoot(VnSymbolTable::ModelRoot, &root);
        Table().SetScopeRoot(VnSymbolTable::BuiltInsRoot, &builtIns);
    }

    VnSymbolTable& Table() { return *model.SymbolTable(); }

    VnModel model;
    VnUndoManager manager;
    TestObject root{&model, VnNamedObject::SubmodelKind};
    TestObject builtIns{&model, VnNamedObject::SubmodelKind};
};

}  // namespace

TEST(CurrencyTable, CodesOfTheSystemsLocaleData)
{
    const VnCurrency::Table& table = VnCurrency::Currencies();
    for (const char* code : {"EUR", "USD", "GBP", "CHF", "JPY"}) {
        SCOPED_TRACE(code);
        const auto entry = VnCurrency::Lookup(QLatin1String(code));
        ASSERT_NE(entry, table.end());
        EXPECT_EQ(entry->first, QLatin1String(code));
        // The entry names a locale of a country that uses the currency.
        EXPECT_EQ(QLocale(entry->second).currencySymbol(QLocale::CurrencyIsoCode), QLatin1String(code));
    }
    // Texts that are no code: the cursor stands at the next code or at the end.
    for (const char* text : {"eur", "EU", "EURO", "ZZZ", ""}) {
        SCOPED_TRACE(text);
        const auto entry = VnCurrency::Lookup(QLatin1String(text));
        EXPECT_TRUE(entry == table.end() || entry->first != QLatin1String(text));
    }
    for (const auto& entry : table)
        EXPECT_TRUE(entry.first.size() == 3 && entry.first == entry.first.toUpper()) << entry.first.toStdString();
}

TEST_F(CurrencyUnitsByNameTest, AKnownCurrencyCodeBecomesACurrencyUnitUnderTheBuiltIns)
{
    const struct {
        const char* name;
        const char* text;
        bool neutral;  // else English
        bool strict;
        bool context;
        bool first;  // the switches
        bool second;
        bool currency;  // else an unknown object
    } cases[] = {
        {"neutral name, strict, first switch", "EUR", true, true, true, true, false, true},
        {"English name, not strict, second switch", "CHF", false, false, true, false, true, true},
        {"English name, strict", "USD", false, true, true, true, true, false},
        {"no context", "GBP", true, false, false, true, true, false},
        {"both switches off", "JPY", true, false, true, false, false, false},
        {"the code in lower case", "nok", true, false, true, true, true, false},
        {"not a code", "Euro", true, false, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CreateByName switches(c.first, c.second);
        const QString text = QLatin1String(c.text);
        const VnNameEntry name(c.neutral ? nullptr : English(), text);
        VnNamedObject* object = Table().ResolveOrCreate(name, c.context ? &root : nullptr, c.strict);
        ASSERT_NE(object, nullptr);
        if (!c.currency) {
            EXPECT_EQ(object->Kind(), VnNamedObject::UnknownKind);
            EXPECT_EQ(object->Parent(), nullptr);
            continue;
        }
        ASSERT_EQ(object->Kind(), VnNamedObject::UnitKind);
        EXPECT_EQ(object->Parent(), &builtIns);
        EXPECT_EQ(object->Names(), VnNameList{VnNameEntry(nullptr, text)});
        const VnUnit* unit = object->CastToUnit()->OwnUnit();
        ASSERT_NE(unit, nullptr);
        ASSERT_EQ(unit->Terms().size(), 1u);
        EXPECT_EQ(unit->Terms()[0].Power, 1);
        EXPECT_EQ(QLatin1String(unit->Terms()[0].Base->CurrencyCode()), text);
        EXPECT_EQ(unit->Scale(), 1.0);
        // The unit now answers its code, also from English; nothing new is made.
        const int units = model.ObjectsOfKind(VnNamedObject::UnitKind).size();
        EXPECT_EQ(Table().ResolveOrCreate(VnNameEntry(English(), text), &root, false), object);
        EXPECT_EQ(model.ObjectsOfKind(VnNamedObject::UnitKind).size(), units);
    }
}

TEST_F(CurrencyUnitsByNameTest, NoCurrencyUnitWhileUndoReplays)
{
    const CreateByName switches(true, true);
    VnNamedObject* replayed = nullptr;
    manager.Add(VnPtr<VnUndoUnit>(new ReplayedAction([&] {
        replayed = Table().ResolveOrCreate(VnNameEntry(nullptr, QStringLiteral("SEK")), &root, true);
    })));
    ASSERT_TRUE(manager.Undo());
    ASSERT_NE(replayed, nullptr);
    EXPECT_EQ(replayed->Kind(), VnNamedObject::UnknownKind);
    EXPECT_TRUE(model.ObjectsOfKind(VnNamedObject::UnitKind).isEmpty());
}

TEST_F(CurrencyUnitsByNameTest, FindCurrencyUnitComparesCodesIgnoringCase)
{
    EXPECT_EQ(Table().FindCurrencyUnit(QStringLiteral("EUR")), nullptr);
    VnNamedUnit* euro = model.CreateNamedObject(VnModel::CurrencyUnit{QStringLiteral("EUR")});
    VnNamedUnit* franc = model.CreateNamedObject(VnModel::CurrencyUnit{QStringLiteral("CHF")});
    // A unit that is no currency is passed over.
    VnNamedUnit plain(&builtIns, 0);
    const struct {
        const char* code;
        VnNamedUnit* expected;
    } cases[] = {
        {"eur", euro}, {"EUR", euro}, {"Chf", franc}, {"USD", nullptr}, {"", nullptr}, {"EURO", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Table().FindCurrencyUnit(QLatin1String(c.code)), c.expected);
    }
}
