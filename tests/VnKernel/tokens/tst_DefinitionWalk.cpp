#include "tokens/VnDefinition.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "model/VnModel.h"
#include "tokens/VnTokenlist.h"
#include "types/VnIntegerType.h"
#include "values/VnCode32.h"
#include "values/VnInteger.h"

#include "VnTestSupport.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <vector>

namespace {

class PlainObject : public VnNamedObject
{
public:
    PlainObject(VnModel* model, int kind) : VnNamedObject(model, 0, -1, 0), mKind(kind) {}
    int Kind() const override { return mKind; }

private:
    int mKind;
};

// A definition whose tokens are written by a function of the test.
class WrittenDefinition : public VnDefinition
{
public:
    WrittenDefinition(VnNamedObject* owner, std::function<void(VnTokenlist&)> write)
        : VnDefinition(owner), mWrite(std::move(write))
    {
    }
    void WriteTokens(VnTokenlist& tokens) const override { mWrite(tokens); }
    bool HasTokens() const override { return true; }
    bool HasUnparsedText() const override { return false; }

private:
    std::function<void(VnTokenlist&)> mWrite;
};

class RecordingWalker : public VnDefinition::Walker
{
public:
    using Walker::Walker;
    void Visit(VnNamedObject* object) override { visited.push_back(object); }
    std::vector<VnNamedObject*> visited;
};

struct Objects
{
    VnModel model;
    PlainObject owner{&model, VnNamedObject::VariableKind};
    PlainObject a{&model, VnNamedObject::VariableKind};
    PlainObject b{&model, VnNamedObject::TypeKind};
    PlainObject keyword{&model, VnNamedObject::KeywordKind};
    PlainObject function{&model, VnNamedObject::FunctionKind};
};

}  // namespace

TEST(DefinitionWalk, VisitsTheObjectsOfNameTokensInTokenOrder)
{
    Objects o;
    const WrittenDefinition definition(&o.owner, [&o](VnTokenlist& tokens) {
        tokens.Add(VnTokenRef::Null, &o.a);
        tokens.AppendInteger(VnTokenRef::One, 3);
        tokens.Add(VnTokenRef::One, &o.keyword);
        tokens.Add(VnTokenRef::One, &o.b);
        tokens.Add(VnTokenRef::One, &o.function);
        tokens.Add(VnTokenRef::One, &o.a);
    });

    for (const uint32_t flags : {0u, uint32_t(VnDefinition::Walker::ElementDefinitionsFlag)}) {
        RecordingWalker walker(flags);
        EXPECT_EQ(walker.WantsElementDefinitions(), flags != 0);
        definition.WalkReferencedObjects(walker);
        // Keywords and built-in functions are no references; repeated names are visited again.
        EXPECT_EQ(walker.visited, (std::vector<VnNamedObject*>{&o.a, &o.b, &o.a}));
    }

    RecordingWalker none;
    const WrittenDefinition empty(&o.owner, [](VnTokenlist&) {});
    empty.WalkReferencedObjects(none);
    EXPECT_TRUE(none.visited.empty());
}

TEST(DefinitionWalk, TextWithOptionsFollowsTheSpecialWordsOptionAndTheNameStyle)
{
    Objects o;
    const WrittenDefinition definition(&o.owner, [](VnTokenlist& tokens) {
        const VnType& integers = *VnIntegerType::Instance();
        integers.ToTokens(tokens, VnInteger(VnCode32::PlusInfinity));
    });
    struct Case
    {
        uint32_t nameStyle;
        uint32_t options;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "+?"},
        {0, VnTokenlist::SpecialWordsBit, "infinity(integer)"},
        {VnTokenlist::NoTypeTagBit, VnTokenlist::SpecialWordsBit, "infinity"},
        // Only the special-words bit of the options is read.
        {0, VnTokenlist::NoTypeTagBit, "+?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(definition.TextWithOptions(nullptr, c.nameStyle, c.options), QString::fromUtf8(c.text));
    }
}

TEST(DefinitionWalk, OnlyDefinitionClassesThatKnowVariablesAnswerWhetherTheyReferToOne)
{
    Objects o;
    const WrittenDefinition definition(&o.owner, [&o](VnTokenlist& tokens) { tokens.Add(VnTokenRef::Null, &o.a); });
    EXPECT_THROW(definition.RefersToVariable(), VnSystemException);
}
