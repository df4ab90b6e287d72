#include "types/VnElementListType.h"

#include "model/VnModel.h"
#include "types/VnLevelInListType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnNamedType.h"
#include "types/VnObjectListType.h"
#include "types/VnSubsetType.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Reports the path under which the walk reached it.
QString Checked(const QStringList& path)
{
    return QStringLiteral("checked ") + path.join(QLatin1Char('/'));
}

class RecordingList : public VnElementListType
{
public:
    explicit RecordingList(int count) : VnElementListType(count, nullptr) {}
    void CheckPointers(QStringList& path, QStringList& findings) const override { findings.append(Checked(path)); }
};

class RecordingLevel : public VnLevelInListType
{
public:
    RecordingLevel(VnElementListType* list, int index) : VnLevelInListType(list, index, nullptr, {}) {}
    void CheckPointers(QStringList& path, QStringList& findings) const override { findings.append(Checked(path)); }
};

}  // namespace

TEST(CheckPointers, HeldTypesAreWalkedUnderTheirMemberNames)
{
    const VnPtr<RecordingList> list(new RecordingList(4));
    const VnPtr<VnType> run(new VnListSubrangeType(list.get(), 1, 2, nullptr));
    const VnPtr<VnType> subset(new VnSubsetType<VnEnumeration>(run.get(), QVector<VnEnumeration>{1}, 8, nullptr));

    struct Case
    {
        const char* name;
        const VnType* type;
        QStringList expected;
    };
    const Case cases[] = {
        {"subrange", run.get(), {QStringLiteral("checked dim/mBase")}},
        {"subset of a subrange", subset.get(), {QStringLiteral("checked dim/mSuperset/mBase")}},
    };
    for (const Case& c : cases) {
        QStringList path{QStringLiteral("dim")};
        QStringList findings;
        VnType::CheckTypePointer(c.type, path, findings);
        EXPECT_EQ(findings, c.expected) << c.name;
        EXPECT_EQ(path, QStringList{QStringLiteral("dim")}) << c.name << ": the path is handed back as it was";
    }
}

TEST(CheckPointers, ElementListWalksEachLevel)
{
    const VnPtr<VnElementListType> list(new VnElementListType(3, nullptr));
    list->AppendLevel(VnPtr<VnLevelInListType>(new RecordingLevel(list.get(), 0)));
    list->AppendLevel(VnPtr<VnLevelInListType>(new RecordingLevel(list.get(), 1)));
    QStringList path{QStringLiteral("t")};
    QStringList findings;
    list->CheckPointers(path, findings);
    EXPECT_EQ(findings, (QStringList{QStringLiteral("checked t/mLevels[0]"), QStringLiteral("checked t/mLevels[1]")}));
}

TEST(CheckPointers, LevelAndListDoNotWalkEachOtherForever)
{
    const VnPtr<VnObjectListType> list(new VnObjectListType(2, nullptr));
    const VnPtr<VnLevelInListType> level(new VnLevelInListType(list.get(), 0, nullptr, {}));
    list->AppendLevel(level);
    QStringList path{QStringLiteral("v")};
    QStringList findings;
    VnType::CheckTypePointer(list.get(), path, findings);
    VnType::CheckTypePointer(level.get(), path, findings);
    EXPECT_TRUE(findings.isEmpty()) << qPrintable(findings.join(QLatin1Char('\n')));

    // A level whose list has gone has nothing to test.
    const VnPtr<VnLevelInListType> orphan(new VnLevelInListType(nullptr, 0, nullptr, {}));
    orphan->CheckPointers(path, findings);
    EXPECT_TRUE(findings.isEmpty());
}

TEST(CheckPointers, ObjectListAnswersTheObjectAboveItsTopItems)
{
    VnModel model;
    RootObject root(&model);
    VnNamedType owner(&root, 0);
    VnNamedType holder(&root, 0);
    VnNamedType first(&holder, 0);
    VnNamedType second(&holder, 0);
    VnNamedType region(&root, 0);
    VnNamedType group(&region, 0);

    const VnPtr<VnObjectListType> empty(new VnObjectListType(0, &owner));
    EXPECT_EQ(empty->TypeObjectIn(&model), &owner) << "without elements: the owner";

    const VnPtr<VnObjectListType> flat(new VnObjectListType(2, &owner));
    flat->SetElementAt(0, &first);
    flat->SetElementAt(1, &second);
    EXPECT_EQ(flat->TypeObjectIn(&model), &holder) << "the parent of the first element";
    EXPECT_EQ(flat->TypeObjectIn(nullptr), &holder) << "the same without a model";

    flat->AppendLevel(VnPtr<VnLevelInListType>(new VnLevelInListType(flat.get(), 0, &owner, {&group})));
    EXPECT_EQ(flat->TypeObjectIn(&model), &region) << "the parent of the first top group";

    const VnPtr<VnObjectListType> noGroups(new VnObjectListType(1, &owner));
    noGroups->AppendLevel(VnPtr<VnLevelInListType>(new VnLevelInListType(noGroups.get(), 0, &owner, {})));
    EXPECT_EQ(noGroups->TypeObjectIn(&model), nullptr) << "an empty top level has no object above it";
}
