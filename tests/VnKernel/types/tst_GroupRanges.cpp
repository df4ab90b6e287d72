#include "types/VnElementListType.h"

#include "model/VnModel.h"
#include "tokens/VnToken.h"
#include "tokens/VnTokenlist.h"
#include "types/VnListSubrangeType.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"
#include "vnserializable.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The list RangePlaces of three leaves: two in the group G, the third in the group H or directly
// under the list.
struct RangePlaces
{
    explicit RangePlaces(bool lastInGroup)
    {
        places.SetCompiledType(VnPtr<VnType>(new VnElementListType(3, &places)));
        for (int i = 0; i < 3; ++i) {
            VnNamedObject* owner = i < 2 ? &g : lastInGroup ? static_cast<VnNamedObject*>(&h) : &places;
            leaves.push_back(std::make_unique<VnNamedElement>(owner, i, 8, -1));
            leaves.back()->AttachAt(i);
        }
    }

    VnElementListType& List() { return *const_cast<VnElementListType*>(places.CompiledType()->CastToElementDerivedList()); }

    VnModel model;
    RootObject root{&model};
    VnNamedType places{&root, 0};
    VnNamedType g{&places, 0};
    VnNamedType h{&places, 0};
    std::vector<std::unique_ptr<VnNamedElement>> leaves;
};

// The run of the list that a group's type covers; (-1, -1) when it is no subrange of the list.
std::pair<int, int> RunOf(const VnNamedType& group, const VnListType& list)
{
    const auto* run = dynamic_cast<const VnListSubrangeType*>(group.CompiledType());
    if (!run || run->List() != &list)
        return {-1, -1};
    return {run->Start(), run->Count()};
}

}  // namespace

TEST(GroupRanges, BuildGivesEachGroupTheRunUpToTheNextGroup)
{
    const struct
    {
        const char* name;
        bool lastInGroup;
        std::pair<int, int> g, h;
    } cases[] = {
        {"two groups", true, {0, 2}, {2, 1}},
        {"a trailing leaf belongs to the group before it", false, {0, 3}, {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RangePlaces p(c.lastInGroup);
        VnElementListType& list = p.List();
        list.Build();
        EXPECT_EQ(RunOf(p.g, list), c.g);
        EXPECT_EQ(RunOf(p.h, list), c.h);
        ASSERT_NE(p.g.CompiledType(), nullptr);
        EXPECT_EQ(p.g.CompiledType()->TypeOwner(), nullptr) << "a group's run bears no name";

        // Building again keeps the group's type.
        const VnType* before = p.g.CompiledType();
        list.Build();
        EXPECT_EQ(p.g.CompiledType(), before);
    }
}

TEST(GroupRanges, CopiesWriteNamesWithTheirNameLists)
{
    RangePlaces p(true);
    VnElementListType& list = p.List();
    list.Build();
    const auto nameListTokens = [&list, &p](bool copying) {
        const bool previous = VnSerializable::SetCopying(copying);
        VnTokenlist tokens(nullptr);
        list.GetTypeTokens(tokens);
        VnSerializable::SetCopying(previous);
        int named = 0;
        int withLists = 0;
        for (const VnTokenlist::Item& item : tokens.Items()) {
            if (item.Token().Kind() != VnToken::RToken::NameKind)
                continue;
            const VnNamedObject* object = item.Record().Object();
            if (object != &p.g && object != &p.h && object->Kind() != VnNamedObject::ElementKind)
                continue;
            ++named;
            withLists += (item.Record().KindWord() & VnToken::RToken::NameFormsFlag) != 0;
        }
        return std::make_pair(named, withLists);
    };
    EXPECT_EQ(nameListTokens(false), std::make_pair(5, 0)) << "groups and leaves by name";
    EXPECT_EQ(nameListTokens(true), std::make_pair(5, 5)) << "while copying, each with its name list";
    EXPECT_FALSE(VnSerializable::IsCopying());
}
