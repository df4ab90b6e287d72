#include "types/VnNamedType.h"

#include "base/VnException.h"
#include "model/VnModel.h"
#include "tokens/VnTokenlist.h"
#include "types/VnElementListType.h"
#include "types/VnIntegerType.h"
#include "types/VnNamedElement.h"
#include "types/VnTypeDefinition.h"

#include "VnTestSupport.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

class RootObject : public VnNamedObject
{
public:
    explicit RootObject(VnModel* model) : VnNamedObject(model, 0, -1, 0) {}
    int Kind() const override { return SubmodelKind; }
};

struct TypeObjects
{
    VnModel model;
    RootObject root{&model};
    VnNamedType type{&root, 0};
};

}  // namespace

TEST(TypeObjectTexts, NamedTypeWritesItsDefinition)
{
    TypeObjects objects;
    EXPECT_FALSE(objects.type.IsDefined());
    EXPECT_EQ(objects.type.Text(nullptr, 0, 0), QString()) << "nothing defined, nothing written";

    objects.type.SetCompiledType(VnIntegerType::Create(1, 2, 5));
    EXPECT_TRUE(objects.type.IsDefined());
    EXPECT_EQ(objects.type.Text(nullptr, 0, 0), QStringLiteral("1 to 9 step 2"));
    // The name text of the object is still reached through the named-object overload.
    objects.type.SetName(QStringLiteral("en"), QStringLiteral("Odd"));
    EXPECT_EQ(objects.type.Name(QStringLiteral("en")), QStringLiteral("Odd"));
    EXPECT_EQ(objects.type.TypeName(), QStringLiteral("type"));
}

TEST(TypeObjectTexts, UnparsedTextIsAnsweredAsGiven)
{
    TypeObjects objects;
    objects.type.Definition()->SetTextInLocale(QStringLiteral("1  to   3"), nullptr);
    ASSERT_TRUE(objects.type.Definition()->HasUnparsedText());
    EXPECT_EQ(objects.type.Text(nullptr, 0, VnTokenlist::SpecialWordsBit), QStringLiteral("1  to   3"));
}

TEST(TypeObjectTexts, ElementHasNoTextAndOtherObjectsDoNotAnswer)
{
    TypeObjects objects;
    objects.type.SetCompiledType(VnPtr<VnType>(new VnElementListType(1, &objects.type)));
    VnNamedElement element(&objects.type, 0, 8, -1);
    element.SetName(QStringLiteral("en"), QStringLiteral("North"));
    EXPECT_EQ(element.Text(nullptr, 0, 0), QString());
    EXPECT_EQ(element.TypeName(), QStringLiteral("element"));
    EXPECT_TRUE(element.IsDefined()) << "an element always holds its definition";

    const VnNamedObject& root = objects.root;
    EXPECT_THROW(root.Text(nullptr, 0, 0), VnSystemException);
}
