#include "types/VnNamedType.h"

#include "model/VnModel.h"
#include "types/VnElementListType.h"
#include "types/VnIntegerType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnNamedElement.h"
#include "undo/VnCommand.h"
#include "undo/VnUndoManager.h"
#include "values/VnCode32.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <vector>

namespace {

// A list "Seasons" of four elements with the group "Warm" (spring and summer) under it.
struct SeasonsModel
{
    SeasonsModel()
    {
        seasons.SetCompiledType(VnPtr<VnType>(new VnElementListType(4, &seasons)));
        for (int i = 0; i < 4; ++i) {
            elements.push_back(std::make_unique<VnNamedElement>(i < 2 ? static_cast<VnNamedObject*>(&warm) : &seasons,
                                                                VnNamedElement::NoOrdinal, 8, -1));
            elements.back()->AttachAt(i);
        }
        warm.SetCompiledType(VnPtr<VnType>(new VnListSubrangeType(List(), 0, 2, &warm)));
    }

    const VnListType* List() const { return seasons.CompiledType()->CastToList(); }

    VnModel model;
    RootObject root{&model};
    VnNamedType seasons{&root, 0};
    VnNamedType warm{&seasons, 0};
    std::vector<std::unique_ptr<VnNamedElement>> elements;
};

// Records the order in which queued commands run; a command may queue a follower on a type.
class RecordingCommand : public VnCommand
{
public:
    RecordingCommand(QStringList* log, QString name, VnNamedObject* queueOn = nullptr)
        : mLog(log), mName(std::move(name)), mQueueOn(queueOn)
    {
    }

    void Do(VnUndoManager& manager) override
    {
        mLog->append(mName + (manager.Model() ? QString() : QStringLiteral(" without model")));
        if (mQueueOn)
            mQueueOn->QueueCommand(VnPtr<VnUndoUnit>(new RecordingCommand(mLog, mName + QStringLiteral(" follower"))));
    }

private:
    QStringList* mLog;
    QString mName;
    VnNamedObject* mQueueOn;
};

}  // namespace

TEST(ListMembers, IndexAndDepthOfTypesAndElements)
{
    SeasonsModel model;
    VnNamedType fresh(&model.root, 0);
    VnNamedObject& type = fresh;
    EXPECT_EQ(type.LevelOrdinal(), VnCode32::Empty);
    EXPECT_EQ(type.Level(), 0);
    type.SetLevelOrdinal(4);
    type.SetLevel(2);
    EXPECT_EQ(type.LevelOrdinal(), 4);
    EXPECT_EQ(type.Level(), 2);

    // An element's index is its ordinal, also before it has a position.
    VnNamedElement loose(&model.seasons, VnNamedElement::NoOrdinal, 8, -1);
    VnNamedObject& element = loose;
    EXPECT_EQ(element.LevelOrdinal(), VnNamedElement::NoOrdinal);
    element.SetLevelOrdinal(3);
    element.SetLevel(1);
    EXPECT_EQ(loose.Ordinal(), 3);
    EXPECT_EQ(element.LevelOrdinal(), 3);
    EXPECT_EQ(element.Level(), 1);

    // Objects that are no list members keep the defaults.
    RootObject other(&model.model);
    other.SetLevelOrdinal(5);
    other.SetLevel(5);
    other.SetListType(const_cast<VnListType*>(model.List()));
    EXPECT_EQ(other.LevelOrdinal(), VnCode32::Empty);
    EXPECT_EQ(other.Level(), 0);
}

TEST(ListMembers, BuildingTheLevelsPlacesTheGroups)
{
    SeasonsModel model;
    const_cast<VnListType*>(model.List())->Build();
    EXPECT_EQ(model.warm.LevelOrdinal(), 0);
    EXPECT_EQ(model.warm.Level(), 0);
    EXPECT_EQ(model.elements[2]->LevelOrdinal(), 2);
    EXPECT_EQ(model.elements[1]->Level(), 1);
}

TEST(ListMembers, NamedTypeKeepsAnEqualTypeAndTakesAnother)
{
    SeasonsModel model;
    VnNamedType& warm = model.warm;
    const VnType* before = warm.CompiledType();

    // An equal subrange object does not replace the compiled one.
    const VnPtr<VnType> equal(new VnListSubrangeType(model.List(), 0, 2, nullptr));
    warm.SetListType(equal.get());
    EXPECT_EQ(warm.CompiledType(), before);
    EXPECT_EQ(equal->ReferenceCount(), 1u);

    const VnPtr<VnType> longer(new VnListSubrangeType(model.List(), 0, 3, nullptr));
    static_cast<VnNamedObject&>(warm).SetListType(longer.get());
    EXPECT_EQ(warm.CompiledType(), longer.get());
    EXPECT_EQ(longer->ReferenceCount(), 2u);

    warm.SetListType(nullptr);
    EXPECT_EQ(warm.CompiledType(), nullptr);
    EXPECT_EQ(longer->ReferenceCount(), 1u);
    // A type without a compiled type takes whatever it is given.
    warm.SetListType(equal.get());
    EXPECT_EQ(warm.CompiledType(), equal.get());
}

TEST(ListMembers, ElementTakesTheListOfTheType)
{
    SeasonsModel model;
    VnNamedElement& spring = *model.elements[0];
    const VnPtr<VnType> enlarged = model.List()->CreateEnlarged(4, 1);
    const uint32_t oldCount = model.List()->ReferenceCount();

    static_cast<VnNamedObject&>(spring).SetListType(enlarged.get());
    EXPECT_EQ(spring.List(), enlarged.get());
    EXPECT_EQ(enlarged->ReferenceCount(), 2u);
    EXPECT_EQ(model.List()->ReferenceCount(), oldCount - 1);
}

TEST(ListMembers, ReadWriteAndUserDefinedAnswers)
{
    VnModel model;
    RootObject root(&model);
    VnNamedType months(&root, 0, VnNamedType::MonthListId);
    months.SetBuiltInListMark(true);
    months.SetCompiledType(VnPtr<VnType>(new VnElementListType(12, &months)));
    const VnListType* monthList = months.CompiledType()->CastToList();
    VnNamedType quarter(&months, 0);
    quarter.SetCompiledType(VnPtr<VnType>(new VnListSubrangeType(monthList, 0, 3, &quarter)));
    VnNamedType firstMonth(&quarter, 0);
    firstMonth.SetCompiledType(VnPtr<VnType>(new VnListSubrangeType(monthList, 0, 1, &firstMonth)));
    // A nested type whose compiled type is a whole list is no group of the built-in list.
    VnNamedType wholeList(&months, 0);
    wholeList.SetCompiledType(VnPtr<VnType>(new VnElementListType(2, &wholeList)));

    VnNamedType places(&root, 0);
    places.SetCompiledType(VnPtr<VnType>(new VnElementListType(3, &places)));
    VnNamedType region(&places, 0);
    region.SetCompiledType(VnPtr<VnType>(new VnListSubrangeType(places.CompiledType()->CastToList(), 1, 2, &region)));

    VnNamedType horizon(&root, 0, VnNamedType::HorizonId);
    VnNamedType roles(&root, 0, VnNamedType::RoleListId);
    VnNamedType integer(&root, 0, VnNamedType::IntegerId);
    integer.SetCompiledType(VnIntegerType::Create(VnInteger::Empty, 1, VnInteger::Empty));
    VnNamedType untyped(&root, 0);

    const struct
    {
        const char* name;
        const VnNamedType* type;
        bool readWrite;
        bool userDefined;
    } cases[] = {
        {"group of the month list", &quarter, false, false},
        {"group of a group of the month list", &firstMonth, false, false},
        {"whole list under the month list", &wholeList, true, true},
        {"month list", &months, false, false},
        {"user list", &places, true, true},
        {"group of a user list", &region, true, true},
        {"horizon", &horizon, true, false},
        {"role list", &roles, true, false},
        {"built-in integer", &integer, false, false},
        {"user type without a type", &untyped, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VnNamedObject& object = *c.type;
        EXPECT_EQ(object.IsReadWrite(), c.readWrite);
        EXPECT_EQ(object.IsUserDefined(), c.userDefined);
    }
}

TEST(ListMembers, QueuedCommandsRunInOrderAtTheNextCompile)
{
    SeasonsModel model;
    VnUndoManager manager(&model.model);
    QStringList log;
    VnNamedObject& seasons = model.seasons;
    seasons.QueueCommand(VnPtr<VnUndoUnit>(new RecordingCommand(&log, "first", &seasons)));
    seasons.QueueCommand(VnPtr<VnUndoUnit>(new RecordingCommand(&log, "second")));
    seasons.QueueCommand(VnPtr<VnUndoUnit>());

    model.seasons.ExecuteQueuedCommands();
    EXPECT_EQ(log, (QStringList{"first", "second"}));
    // What a command queued while the queue ran waits for the compile after.
    model.seasons.ExecuteQueuedCommands();
    EXPECT_EQ(log, (QStringList{"first", "second", "first follower"}));
    model.seasons.ExecuteQueuedCommands();
    EXPECT_EQ(log.size(), 3);
}

TEST(ListMembers, QueuedCommandsWaitForAnUndoManagerAndOthersDropThem)
{
    SeasonsModel model;
    QStringList log;
    model.seasons.QueueCommand(VnPtr<VnUndoUnit>(new RecordingCommand(&log, "kept")));
    model.seasons.ExecuteQueuedCommands();
    EXPECT_TRUE(log.isEmpty());

    {
        VnUndoManager manager(&model.model);
        model.seasons.ExecuteQueuedCommands();
    }
    EXPECT_EQ(log, QStringList{"kept"});

    // An element is no named type: the command is released at once.
    const VnPtr<VnUndoUnit> command(new RecordingCommand(&log, "dropped"));
    model.elements[0]->QueueCommand(command);
    EXPECT_EQ(command->ReferenceCount(), 1u);
}

TEST(ListMembers, BearerElementValue)
{
    SeasonsModel model;
    VnNamedElement& summer = *model.elements[1];
    VnNamedElement loose(&model.seasons, VnNamedElement::NoOrdinal, 8, -1);

    const struct
    {
        const char* name;
        VnNamedObject* bearer;
        int expected;  // -1: no value
    } cases[] = {
        {"element of the list", &summer, 1},
        {"element without a list", &loose, -1},
        {"group", &model.warm, -1},
        {"no bearer", nullptr, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VnPtr<VnType> type(new VnListSubrangeType(model.List(), 1, 1, c.bearer));
        const VnValue value = VnType::BearerElementValue(*type);
        if (c.expected < 0) {
            EXPECT_TRUE(value.isNull());
            continue;
        }
        ASSERT_FALSE(value.isNull());
        EXPECT_EQ(value->Type(), model.List());
        EXPECT_EQ(int32_t(value->ToEnumeration()), c.expected);
    }

    // An element whose index is a special code stands for no value.
    summer.SetLevelOrdinal(VnCode32::Empty);
    const VnPtr<VnType> type(new VnListSubrangeType(model.List(), 1, 1, &summer));
    EXPECT_TRUE(VnType::BearerElementValue(*type).isNull());
}
