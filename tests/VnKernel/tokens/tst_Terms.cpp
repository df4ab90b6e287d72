#include "tokens/VnTokens.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "model/VnModel.h"
#include "tokens/VnDefinition.h"
#include "tokens/VnKeyword.h"
#include "tokens/VnReservedWords.h"
#include "tokens/VnToken.h"
#include "tokens/VnTokenRef.h"
#include "tokens/VnTokenlist.h"
#include "types/VnElementListType.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"
#include "types/VnTypeDefinition.h"
#include "objects/VnSymbolTable.h"
#include "units/VnNamedUnit.h"

#include "VnSequenceDefinition.h"
#include "VnTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class ModelFreeObject : public VnNamedObject
{
public:
    ModelFreeObject(int kind, int32_t predefinedId = -1) : VnNamedObject(nullptr, 0, predefinedId, 0), mKind(kind) {}
    int Kind() const override { return mKind; }

private:
    int mKind;
};

class RootObject : public VnNamedObject
{
public:
    explicit RootObject(VnModel* model) : VnNamedObject(model, 0, -1, 0) {}
    int Kind() const override { return SubmodelKind; }
};

VnTokenRef KeywordItem(int id)
{
    return VnTokenRef(VnToken::Space, new VnToken::RToken(VnReservedWords::Keyword(id), false));
}

// The sinks of the object that are terms.
int TermsOn(const VnNamedObject& object)
{
    int count = 0;
    for (VnNamedObjectSink* sink : object.Sinks())
        count += dynamic_cast<VnTokens::RTokens::Term*>(sink) ? 1 : 0;
    return count;
}

struct SequenceFixture : ::testing::Test
{
    ModelFreeObject owner{VnNamedObject::VariableKind};
    ModelFreeObject a{VnNamedObject::VariableKind};
    ModelFreeObject b{VnNamedObject::ElementKind};
    ModelFreeObject function{VnNamedObject::FunctionKind};
    ModelFreeObject special{VnNamedObject::FunctionKind, -2};
    // Last: its tokens go before the objects they name.
    SequenceDefinition definition{&owner};
    VnTokens::RTokens& tokens = definition.tokens;
};

}  // namespace

using TermsOfSequence = SequenceFixture;

TEST_F(TermsOfSequence, AppendingKeepsOneTermPerTrackedObject)
{
    tokens.Add(VnTokenRef::Null, &a);
    tokens.Append(KeywordItem(VnReservedWords::To));
    tokens.Add(VnTokenRef::One, &a);
    tokens.Add(VnTokenRef::One, &function);
    tokens.Add(VnTokenRef::One, &special);
    tokens.Add(VnTokenRef::One, &b, true);
    tokens.Finish();

    EXPECT_EQ(tokens.Count(), 7);
    EXPECT_EQ(tokens.TermCount(), 3);
    EXPECT_EQ(TermsOn(a), 1);
    EXPECT_EQ(TermsOn(b), 1);
    EXPECT_EQ(TermsOn(special), 1);
    EXPECT_EQ(TermsOn(function), 0);
    EXPECT_EQ(TermsOn(*VnReservedWords::Keyword(VnReservedWords::To)), 0);
    ASSERT_NE(tokens.FindTerm(&a), nullptr);
    EXPECT_EQ(tokens.FindTerm(&a)->Owner(), &owner);
    EXPECT_EQ(tokens.FindTerm(&a)->Sequence(), &tokens);
    EXPECT_EQ(tokens.FindTerm(&owner), nullptr);
}

TEST_F(TermsOfSequence, ClearingOrDestroyingTheSequenceDetachesItsTerms)
{
    tokens.Add(VnTokenRef::Null, &a);
    tokens.Finish();
    ASSERT_EQ(TermsOn(a), 1);

    tokens.Clear();
    EXPECT_EQ(tokens.Count(), 0);
    EXPECT_EQ(tokens.TermCount(), 0);
    EXPECT_TRUE(a.Sinks().isEmpty());

    {
        SequenceDefinition other(&owner);
        other.tokens.Add(VnTokenRef::Null, &b);
        ASSERT_EQ(TermsOn(b), 1);
    }
    EXPECT_TRUE(b.Sinks().isEmpty());
}

TEST_F(TermsOfSequence, DropTermRemovesTheTermAndOnRequestTheNames)
{
    tokens.Add(VnTokenRef::Null, &a);
    tokens.Add(VnTokenRef::One, &b);
    tokens.Add(VnTokenRef::One, &a);
    tokens.Finish();

    EXPECT_EQ(tokens.DropTerm(&b), &b);
    EXPECT_EQ(tokens.DropTerm(&b), nullptr);
    EXPECT_TRUE(b.Sinks().isEmpty());
    EXPECT_EQ(tokens.Items()[1].Kind(), VnToken::RToken::NameKind);

    EXPECT_EQ(tokens.DropTerm(&a, true), &a);
    EXPECT_TRUE(a.Sinks().isEmpty());
    EXPECT_EQ(tokens.Items()[0].Kind(), VnToken::RToken::DestroyedNameKind);
    EXPECT_EQ(tokens.Items()[1].Kind(), VnToken::RToken::NameKind);
    EXPECT_EQ(tokens.Items()[2].Kind(), VnToken::RToken::DestroyedNameKind);
    EXPECT_EQ(tokens.TermCount(), 0);
}

TEST_F(TermsOfSequence, AnObjectGoingAwayTurnsItsNamesIntoDestroyedNames)
{
    tokens.Add(VnTokenRef::Null, &a);
    tokens.Add(VnTokenRef::One, &b);
    tokens.Add(VnTokenRef::One, &a);
    tokens.Finish();

    a.NotifyObjectDestroyed();

    EXPECT_TRUE(a.Sinks().isEmpty());
    EXPECT_FALSE(tokens.HasTerm(&a));
    EXPECT_TRUE(tokens.HasTerm(&b));
    EXPECT_EQ(tokens.Items()[0].Kind(), VnToken::RToken::DestroyedNameKind);
    EXPECT_EQ(tokens.Items()[1].Kind(), VnToken::RToken::NameKind);
    EXPECT_EQ(tokens.Items()[2].Kind(), VnToken::RToken::DestroyedNameKind);
}

TEST(TermsOfSequenceReplacement, TakesOverItemsAndLayoutsAndNeutralisesObjectsAwaitingDestruction)
{
    VnModel model;
    RootObject root(&model);
    VnNamedType owner(&root, 0);
    VnNamedType kept(&root, 0);
    VnNamedType gone(&root, 0);
    gone.RemoveFromModel();
    ASSERT_EQ(gone.PendingChangeList(), VnNamedObject::LaterDestruction);

    VnTokenlist source(&owner);
    source.Add(VnTokenRef::Null, &gone);
    source.AppendKeywordTo(VnTokenRef(VnToken::LineFeed | 2 * VnToken::Tab));
    source.Add(VnTokenRef(3 * VnToken::Space), &kept);
    source.Finish();

    SequenceDefinition definition(&owner);
    definition.tokens.Add(VnTokenRef::Null, &gone);
    definition.tokens.ReplaceKeepingDestroyedNames(source);

    const QVector<VnTokenRef>& items = definition.tokens.Items();
    ASSERT_EQ(items.size(), source.Count());
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].Layout(), source.Items()[i].Layout()) << i;
    EXPECT_EQ(items[0].Kind(), VnToken::RToken::DestroyedNameKind);
    EXPECT_EQ(source.Items()[0].Kind(), VnToken::RToken::NameKind);
    EXPECT_TRUE(items[1].IsKeyword(VnReservedWords::To));
    EXPECT_EQ(items[2].Record().Object(), &kept);
    EXPECT_EQ(items[3].Kind(), VnToken::RToken::EndKind);
    EXPECT_EQ(TermsOn(gone), 0);
    EXPECT_EQ(TermsOn(kept), 1);
    EXPECT_EQ(definition.tokens.TermCount(), 1);
}

// ---- The token sequence of a type definition

namespace {

// A list "List" of elements e0, e1, ... under its named type, and a type beside it.
struct TypeModel
{
    explicit TypeModel(int count = 3)
    {
        list.SetName(QStringLiteral("en"), QStringLiteral("List"));
        list.SetCompiledType(VnPtr<VnType>(new VnElementListType(count, &list)));
        for (int i = 0; i < count; ++i) {
            elements.push_back(std::make_unique<VnNamedElement>(&list, VnNamedElement::NoOrdinal, 0, -1));
            elements.back()->SetName(QStringLiteral("en"), QStringLiteral("e%1").arg(i));
            elements.back()->AttachAt(i);
        }
    }

    VnNamedElement* Element(int i) const { return elements[static_cast<size_t>(i)].get(); }

    VnModel model;
    RootObject root{&model};
    VnNamedType list{&root, 0};
    VnNamedType other{&root, 0};
    std::vector<std::unique_ptr<VnNamedElement>> elements;
};

}  // namespace

TEST(TypeDefinitionTerms, NameTokensReferToTheirObjectsUntilTheTokensAreReplaced)
{
    TypeModel m;
    VnNamedType sub(&m.list, 0);
    auto tokens = std::make_unique<VnTokenlist>(&sub);
    tokens->Add(VnTokenRef::Null, m.Element(0));
    tokens->AppendKeywordTo(VnTokenRef::One);
    tokens->Add(VnTokenRef::One, m.Element(2));
    tokens->Finish();
    sub.Definition()->SetTokens(std::move(tokens));

    EXPECT_TRUE(m.Element(0)->IsReferenced());
    EXPECT_FALSE(m.Element(1)->IsReferenced());
    EXPECT_TRUE(m.Element(2)->IsReferenced());
    EXPECT_EQ(sub.Definition()->Text(), QStringLiteral("e0 to e2"));

    sub.Definition()->SetStoredText(QStringLiteral("e0 to e1"));
    EXPECT_FALSE(m.Element(0)->IsReferenced());
    EXPECT_FALSE(m.Element(2)->IsReferenced());
}

TEST(TypeDefinitionTerms, AListInBracketsKeepsTermsOnlyOnObjectsBelowItsOwner)
{
    TypeModel m;
    auto tokens = std::make_unique<VnTokenlist>(&m.list);
    tokens->AppendOpen(tokens->BuiltInTokenA(VnTokenRef::Null));
    tokens->Add(VnTokenRef::Null, m.Element(0));
    tokens->AppendOuter(tokens->MakeToken(VnTokenRef::Null));
    tokens->Add(VnTokenRef::One, &m.other);
    tokens->AppendClose(tokens->BuiltInTokenB(VnTokenRef::Null));
    tokens->Finish();
    try {
        m.list.Definition()->SetTokens(std::move(tokens));
    } catch (const VnSystemException&) {
        // The list compiler may not be there: what happened before it is what counts here.
    }

    EXPECT_TRUE(m.Element(0)->IsReferenced());
    EXPECT_FALSE(m.other.IsReferenced());
    // The tokens must not outlive the objects they name.
    m.list.Definition()->SetStoredText(QString());
}

namespace {

class TermCountUnit : public VnNamedUnit
{
public:
    TermCountUnit(VnNamedObject* parent, bool flagged) : VnNamedUnit(parent, 0), mFlagged(flagged) {}
    bool UnitTest() const override { return mFlagged; }

private:
    bool mFlagged;
};

// A sink that is no term of any definition.
class TermCountSink : public VnNamedObjectSink
{
public:
    using VnNamedObjectSink::VnNamedObjectSink;
    void ObjectDestroyed() override { Detach(); }
};

}  // namespace

TEST(TermCounts, OnlyDefinitionTermsCountAsReferences)
{
    VnModel model;
    RootObject root(&model);
    VnNamedType owner(&root, 0);
    TermCountUnit plain(&root, false);
    TermCountUnit flagged(&root, true);
    const VnSymbolTable& table = *model.SymbolTable();

    TermCountSink watcher(&flagged);
    EXPECT_FALSE(flagged.IsReferenced());
    EXPECT_FALSE(table.AnyFlaggedUnitReferenced());
    {
        SequenceDefinition definition(&owner);
        definition.tokens.Add(VnTokenRef::Null, &plain);
        definition.tokens.Add(VnTokenRef::One, &plain);
        EXPECT_TRUE(plain.IsReferenced());
        EXPECT_FALSE(table.AnyFlaggedUnitReferenced());

        SequenceDefinition other(&owner);
        other.tokens.Add(VnTokenRef::Null, &flagged);
        definition.tokens.Add(VnTokenRef::One, &flagged);
        VnNamedObject::CountTermsVisitor count;
        flagged.VisitSinks(count);
        EXPECT_EQ(count.Count(), 2);
        EXPECT_TRUE(table.AnyFlaggedUnitReferenced());
    }
    EXPECT_FALSE(table.AnyFlaggedUnitReferenced());
    EXPECT_FALSE(plain.IsReferenced());
}
