#include "VnNamedObject.h"

#include "model/VnModel.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnDefinition.h"
#include "tokens/VnTokenRef.h"
#include "tokens/VnTokens.h"

#include "VnTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr uint32_t kComputing = VnNamedObject::ReadWriteComputing;
constexpr uint32_t kComputed = VnNamedObject::ReadWriteComputed;
constexpr uint32_t kMark = VnNamedObject::ReadWriteMark;
constexpr uint32_t kReadWriteBits = kComputing | kComputed | kMark;

// A definition that holds a token sequence of its own.
class SequenceDefinition : public VnDefinition
{
public:
    explicit SequenceDefinition(VnNamedObject* owner) : VnDefinition(owner), tokens(this) {}
    void WriteTokens(VnTokenlist&) const override {}
    bool HasTokens() const override { return tokens.Count() > 0; }
    bool HasUnparsedText() const override { return false; }

    VnTokens::RTokens tokens;
};

// An object with its own read-write answer and a definition whose name tokens refer to others.
// Objects with a PredefinedId enter the model's table of predefined objects.
class RwObject : public VnNamedObject
{
public:
    RwObject(bool readWrite, VnModel* model = nullptr, int kind = VariableKind, int32_t predefinedId = -1)
        : VnNamedObject(model, 0, predefinedId, 0), mReadWrite(readWrite), mKind(kind)
    {
        if (model && predefinedId >= 0)
            model->RegisterPredefinedObject(this);
    }
    // The definitions that name the object keep destroyed names of it.
    ~RwObject() override
    {
        NotifyObjectDestroyed();
        if (Model() && PredefinedId() >= 0)
            Model()->UnregisterPredefinedObject(this);
    }

    int Kind() const override { return mKind; }
    bool IsReadWrite() const override { return mReadWrite; }

    // The definition's tokens name the object.
    void Refer(VnNamedObject* object) { definition.tokens.Add(VnTokenRef::One, object); }

    SequenceDefinition definition{this};

private:
    bool mReadWrite;
    int mKind;
};

// A sink that is no term; it counts the given number of uses.
class CountingSink : public VnNamedObjectSink
{
public:
    CountingSink(VnNamedObject* object, int uses) : VnNamedObjectSink(object), mUses(uses) {}
    void ObjectDestroyed() override { Detach(); }
    int UseCount() const override { return mUses; }

private:
    int mUses;
};

uint32_t ReadWriteBits(const VnNamedObject& object)
{
    return object.Flags() & kReadWriteBits;
}

// Every test starts and ends with an empty read-write list.
struct ReadWriteMarks : ::testing::Test
{
    void SetUp() override { VnNamedObject::ResetReadWriteList(); }
    void TearDown() override { VnNamedObject::ResetReadWriteList(); }
};

}  // namespace

TEST_F(ReadWriteMarks, TheOwnAnswerDecidesWhenNothingRefersToTheObject)
{
    RwObject readWrite(true);
    RwObject readOnly(false);

    readWrite.ComputeReadWriteMark();
    readOnly.ComputeReadWriteMark();

    EXPECT_EQ(ReadWriteBits(readWrite), kMark | kComputed);
    EXPECT_EQ(ReadWriteBits(readOnly), kComputed);

    // The reset forgets the computation, never the mark.
    VnNamedObject::ResetReadWriteList();
    EXPECT_EQ(ReadWriteBits(readWrite), kMark);
    EXPECT_EQ(ReadWriteBits(readOnly), 0u);
    readOnly.ComputeReadWriteMark();
    EXPECT_EQ(ReadWriteBits(readOnly), kComputed);
}

TEST_F(ReadWriteMarks, TheMarkComesFromTheOwnersOfReferringDefinitions)
{
    RwObject target(false);
    RwObject middle(false);
    RwObject writer(true);
    middle.Refer(&target);
    writer.Refer(&middle);
    RwObject unused(false);
    RwObject readOnlyUser(false);
    readOnlyUser.Refer(&unused);

    target.ComputeReadWriteMark();
    unused.ComputeReadWriteMark();

    EXPECT_EQ(ReadWriteBits(target), kMark | kComputed);
    EXPECT_EQ(ReadWriteBits(middle), kMark | kComputed);
    EXPECT_EQ(ReadWriteBits(writer), kMark | kComputed);
    EXPECT_EQ(ReadWriteBits(unused), kComputed);
    EXPECT_EQ(ReadWriteBits(readOnlyUser), kComputed);
}

TEST_F(ReadWriteMarks, DefinitionsReferringToEachOtherEndUnmarked)
{
    RwObject a(false);
    RwObject b(false);
    a.Refer(&b);
    b.Refer(&a);

    a.ComputeReadWriteMark();

    EXPECT_EQ(ReadWriteBits(a), kComputed);
    EXPECT_EQ(ReadWriteBits(b), kComputed);
}

TEST_F(ReadWriteMarks, NothingIsComputedAgainWhileComputingOrOnceComputed)
{
    RwObject computing(true);
    computing.SetFlag(kComputing, true);
    RwObject computed(true);
    computed.MarkReadWriteComputed();

    computing.ComputeReadWriteMark();
    computed.ComputeReadWriteMark();

    EXPECT_EQ(ReadWriteBits(computing), kComputing);
    EXPECT_EQ(ReadWriteBits(computed), kComputed);
    computing.SetFlag(kComputing, false);
}

TEST_F(ReadWriteMarks, OnlyTermsMakeAnObjectReferenced)
{
    RwObject target(false);
    CountingSink other(&target, 3);
    EXPECT_FALSE(target.IsReferenced());

    RwObject first(true);
    RwObject second(true);
    first.Refer(&target);
    second.Refer(&target);
    EXPECT_TRUE(target.IsReferenced());

    first.definition.tokens.Clear();
    EXPECT_TRUE(target.IsReferenced());
    second.definition.tokens.Clear();
    EXPECT_FALSE(target.IsReferenced());

    // A sink that is no term never passes the mark on.
    target.ComputeReadWriteMark();
    EXPECT_EQ(ReadWriteBits(target), kComputed);
}

TEST_F(ReadWriteMarks, PredefinedUnitsAndVariablesAreMarkedByUsesOrByReferringDefinitions)
{
    VnModel model;
    RwObject usedUnit(false, &model, VnNamedObject::UnitKind, 0);
    CountingSink uses(&usedUnit, 2);
    RwObject unusedUnit(false, &model, VnNamedObject::UnitKind, 1);
    CountingSink noUses(&unusedUnit, 0);
    RwObject ownUnit(true, &model, VnNamedObject::UnitKind, VnSymbolTable::UnitCount - 1);
    RwObject referredVariable(false, &model, VnNamedObject::VariableKind, 0);
    RwObject writer(true);
    writer.Refer(&referredVariable);
    RwObject lastVariable(false, &model, VnNamedObject::VariableKind, VnSymbolTable::VariableCount - 1);
    // Outside the table of predefined units: not looked at.
    RwObject outside(true, &model, VnNamedObject::UnitKind, VnSymbolTable::UnitCount);

    model.SymbolTable()->ComputePredefinedReadWriteMarks();

    EXPECT_EQ(ReadWriteBits(usedUnit), kMark);
    EXPECT_EQ(ReadWriteBits(unusedUnit), kComputed);
    EXPECT_EQ(ReadWriteBits(ownUnit), kMark | kComputed);
    EXPECT_EQ(ReadWriteBits(referredVariable), kMark | kComputed);
    EXPECT_EQ(ReadWriteBits(lastVariable), kComputed);
    EXPECT_EQ(ReadWriteBits(outside), 0u);
}

TEST_F(ReadWriteMarks, APassReachesEachObjectOnce)
{
    RwObject a(false);
    RwObject b(false);

    VnNamedObject::StartPass();
    EXPECT_TRUE(a.ReachInPass());
    EXPECT_FALSE(a.ReachInPass());
    EXPECT_TRUE(b.ReachInPass());

    const uint32_t pass = VnNamedObject::StartPass();
    EXPECT_TRUE(a.ReachInPass());
    EXPECT_EQ(a.PassStamp(), pass);
    EXPECT_FALSE(a.ReachInPass());
}
