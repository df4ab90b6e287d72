#include "VnObjectTestSupport.h"
#include "VnTestLocales.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "model/VnNamedComponent.h"
#include "objects/VnFlatEquationLoader.h"
#include "objects/VnSymbolTable.h"
#include "types/VnNamedType.h"
#include "undo/VnDoTransaction.h"
#include "undo/VnUndoManager.h"

#include <QTextStream>

#include <gtest/gtest.h>

// Reading flat equation text into a target object.

namespace {

using K = VnNamedObject;

class FlatEquationLoaderTest : public ::testing::Test
{
protected:
    FlatEquationLoaderTest() : manager(&model), target(&model, K::VariableKind) {}

    QVector<VnNamedObject*> Paste(const char* text, VnNamedObject* into)
    {
        QString copy = QString::fromUtf8(text);
        QTextStream stream(&copy, QIODevice::ReadOnly);
        VnDoTransaction::CurrentOrOwn transaction(&model);
        return into->PasteFlatEquations(stream);
    }
    VnNamedObject* Child(VnNamedObject* scope, const char* name, const VnLocaleInfo* locale = English())
    {
        return model.SymbolTable()->FindInScope(scope, VnNameEntry(locale, QString::fromUtf8(name)), true);
    }

    VnModel model;
    VnUndoManager manager;
    TestObject target;
};

TEST_F(FlatEquationLoaderTest, EachEquationDefinesOneObjectInOrder)
{
    EXPECT_TRUE(Paste("", &target).isEmpty());
    const QVector<VnNamedObject*> defined = Paste("Price = 5\nQuantity = (2 +\n 3)\nPrice = 6\n_de_Menge = 1\n",
                                                  &target);
    VnNamedObject* price = Child(&target, "Price");
    VnNamedObject* quantity = Child(&target, "Quantity");
    VnNamedObject* menge = Child(&target, "Menge", Locale("de"));
    ASSERT_TRUE(price && quantity && menge);
    // The same object twice when two equations define it.
    EXPECT_EQ(defined, (QVector<VnNamedObject*>{price, quantity, price, menge}));
    EXPECT_EQ(price->Kind(), K::VariableKind);
    EXPECT_EQ(price->Parent(), &target);
}

TEST_F(FlatEquationLoaderTest, DefinitionsReachTheObjects)
{
    VnNamedType colour(&target, 0);
    QSet<VnNamedObject*> affected;
    model.SymbolTable()->RegisterName(&colour, VnNameEntry(English(), QStringLiteral("Colour")), affected,
                                      VnSymbolTable::RefuseClash);
    const QVector<VnNamedObject*> defined = Paste("Colour = red,\n  green\n", &target);
    ASSERT_EQ(defined, QVector<VnNamedObject*>{&colour});
    EXPECT_EQ(colour.Definition()->Text(), QStringLiteral("red,\n  green"));
}

TEST_F(FlatEquationLoaderTest, ErrorsEndTheLoad)
{
    EXPECT_EQ(UserError([&] { Paste("a = 1\nb = (2", &target); }),
              QStringLiteral("Line 2: Unmatched opening parenthesis ( at position 5."));
    EXPECT_EQ(UserError([&] { Paste("a&b&c&d&e = 1", &target); }), QStringLiteral("Too many name forms."));
    // What the target's rules refuse is not made.
    model.SetUserMode(K::GameMode);
    EXPECT_EQ(UserError([&] { Paste("c = 1", &target); }), QStringLiteral("Cannot modify model while gaming."));
    EXPECT_FALSE(Child(&target, "c"));
}

}  // namespace
