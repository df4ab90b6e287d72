#include "VnNamedObject.h"

#include "model/VnModel.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnDefinition.h"
#include "tokens/VnTokenRef.h"
#include "tokens/VnTokens.h"
#include "undo/VnUndoManager.h"
#include "units/VnNamedUnit.h"
#include "units/VnUnit.h"
#include "vnserializable.h"

#include "VnSequenceDefinition.h"
#include "VnTestSupport.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstdint>
#include <memory>

namespace {

constexpr uint32_t kComputing = VnNamedObject::ReadWriteComputing;
constexpr uint32_t kComputed = VnNamedObject::ReadWriteComputed;
constexpr uint32_t kMark = VnNamedObject::ReadWriteMark;
constexpr uint32_t kReadWriteBits = kComputing | kComputed | kMark;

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

TEST_F(ReadWriteMarks, DefinedPredefinedUnitsWithoutAUnitIndexAreAlwaysMarked)
{
    VnModel model;
    VnUndoManager manager(&model);
    VnDeserializeContext context(manager, VnDeserializeContext::NewestVersion);
    RwObject root(false, &model, VnNamedObject::SubmodelKind);
    struct Case
    {
        const char* what;
        bool defined;
        int32_t unitId;
        uint32_t bits;
    };
    // The others are computed, and a unit answers that it is read-write.
    const Case cases[] = {
        {"defined without an index", true, -1, kMark},
        {"defined with an index", true, 4, kMark | kComputed},
        {"defined with index 0", true, 0, kMark | kComputed},
        {"undefined", false, -1, kMark | kComputed},
    };
    std::vector<std::unique_ptr<VnNamedUnit>> units;
    for (const Case& c : cases) {
        auto unit = std::make_unique<VnNamedUnit>(&root, 0);
        if (c.defined)
            unit->SetOwnUnit(VnConstPtr<VnUnit>(new VnUnit(VnUnit::BaseTerms())));
        unit->SetUnitId(c.unitId);
        // The stored id: 32-bit big-endian.
        QByteArray id(4, '\0');
        id[3] = char(units.size());
        unit->SetProperty(QStringLiteral("PredefinedId"), id, context);
        model.RegisterPredefinedObject(unit.get());
        units.push_back(std::move(unit));
    }

    model.SymbolTable()->ComputePredefinedReadWriteMarks();

    for (size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_EQ(model.PredefinedObject(VnNamedObject::UnitKind, int32_t(i)), units[i].get());
        EXPECT_EQ(ReadWriteBits(*units[i]), cases[i].bits);
    }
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
