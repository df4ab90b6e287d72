#include "VnObjectTestSupport.h"
#include "VnTestSupport.h"

#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "objects/VnNameForms.h"
#include "objects/VnSymbolTable.h"
#include "types/VnElementListType.h"
#include "types/VnIntegerType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include <memory>
#include <vector>

namespace {

// Two lists of places under the model root: Cities (Paris, Lyon, Bonn, with the group France
// over the first two) and Capitals (Paris, Rome); a variable and an integer type also named
// Paris; and the list Regions that nothing is named after.
class CollectByFormsTest : public ::testing::Test
{
protected:
    CollectByFormsTest()
    {
        cities.SetCompiledType(VnPtr<VnType>(new VnElementListType(3, &cities)));
        capitals.SetCompiledType(VnPtr<VnType>(new VnElementListType(2, &capitals)));
        regions.SetCompiledType(VnPtr<VnType>(new VnElementListType(0, &regions)));
        france.SetCompiledType(VnPtr<VnType>(new VnListSubrangeType(CitiesList(), 0, 2, &france)));
        france.ApplyName(VnNameEntry(english, QStringLiteral("France")), 0);
        numbers.SetCompiledType(VnPtr<VnType>(VnIntegerType::Instance()));
        numbers.ApplyName(VnNameEntry(english, QStringLiteral("Paris")), 0);
        variable.ApplyName(VnNameEntry(english, QStringLiteral("Paris")), 0);

        paris = Element(&cities, 0, {{english, "Paris", 0}, {german, "Paris", 0}, {english, "Parisian", 2}});
        lyon = Element(&cities, 1, {{german, "Lyon", 0}, {nullptr, "LYS", 1}});
        bonn = Element(&cities, 2, {{english, "Bonn", 0}});
        capitalParis = Element(&capitals, 0, {{english, "Paris", 0}});
        rome = Element(&capitals, 1, {{english, "Rome", 0}});
    }

    struct Name {
        const VnLocaleInfo* locale;
        const char* text;
        int form;
    };

    VnNamedElement* Element(VnNamedType* list, int ordinal, std::initializer_list<Name> names)
    {
        elements.push_back(std::make_unique<VnNamedElement>(list, ordinal, 0, -1));
        VnNamedElement* element = elements.back().get();
        element->AttachAt(ordinal);
        for (const Name& name : names)
            element->ApplyName(VnNameEntry(name.locale, QString::fromUtf8(name.text), name.form), 0);
        return element;
    }

    const VnListType* CitiesList() const { return cities.CompiledType()->CastToList(); }

    // Forms 0 to 4 from the texts; "" leaves a form empty.
    static VnNameForms Forms(const QStringList& texts)
    {
        VnNameForms forms(VnNamedObject::LocaleByName(QStringLiteral("en_GB")));
        for (int form = 0; form < texts.size(); ++form)
            forms.SetForm(form, texts[form]);
        return forms;
    }

    QSet<VnNamedObject*> Collect(const QStringList& texts, const VnType& listType) const
    {
        return model.SymbolTable()->CollectByForms(Forms(texts), listType);
    }

    const VnLocaleInfo* english = VnNamedObject::LocaleByName(QStringLiteral("en_GB"));
    const VnLocaleInfo* german = VnNamedObject::LocaleByName(QStringLiteral("de_DE"));
    VnModel model;
    TestObject root{&model, VnNamedObject::SubmodelKind};
    VnNamedType cities{&root, 0};
    VnNamedType france{&cities, 0};
    VnNamedType capitals{&root, 0};
    VnNamedType regions{&root, 0};
    VnNamedType numbers{&root, 0};
    TestObject variable{&model, VnNamedObject::VariableKind};
    std::vector<std::unique_ptr<VnNamedElement>> elements;
    VnNamedElement* paris = nullptr;
    VnNamedElement* lyon = nullptr;
    VnNamedElement* bonn = nullptr;
    VnNamedElement* capitalParis = nullptr;
    VnNamedElement* rome = nullptr;
};

TEST_F(CollectByFormsTest, ObjectsOfTheListThatCarryAnyForm)
{
    using Set = QSet<VnNamedObject*>;
    const struct {
        const char* name;
        QStringList forms;
        Set expected;
    } cases[] = {
        {"one form, names in two locales count once", {"Paris"}, {paris}},
        {"every non-empty form counts", {"Bonn", "", "Parisian", "", "France"}, {bonn, paris, &france}},
        {"names of any locale, the neutral one included", {"lys", "Lyon"}, {lyon}},
        {"case, blanks, underscores and soft hyphens are ignored",
         {QStringLiteral(" b_O n\u00ADn "), QStringLiteral("paRI S")}, {bonn, paris}},
        {"a name of another list only", {"Rome"}, {}},
        {"no form", {"", "", "", "", ""}, {}},
        {"a name nothing carries", {"Marseille"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Collect(c.forms, *CitiesList()), c.expected);
    }
    // The other list collects its own element of the shared name.
    EXPECT_EQ(Collect({"Paris"}, *capitals.CompiledType()), Set{capitalParis});
    EXPECT_EQ(Collect({"Paris", "Rome"}, *regions.CompiledType()), Set{});
}

TEST_F(CollectByFormsTest, AnyTypeOfTheSameBaseListSelectsTheWholeList)
{
    // A group's run and a subset both have Cities as base list: objects outside the run count.
    const VnType& group = *france.CompiledType();
    const VnPtr<VnType> subset = CitiesList()->CreateSubset();
    for (const VnType* type : {&group, static_cast<const VnType*>(subset.get())}) {
        EXPECT_EQ(Collect({"Bonn", "France"}, *type), (QSet<VnNamedObject*>{bonn, &france}));
    }
    // The integer type named Paris is collected only for a type of its own base.
    EXPECT_EQ(Collect({"Paris"}, *VnIntegerType::Instance()), QSet<VnNamedObject*>{&numbers});
}

TEST_F(CollectByFormsTest, ObjectsMarkedForDeletionAreLeftOut)
{
    paris->MarkForDeletion();
    EXPECT_EQ(Collect({"Paris", "Bonn"}, *CitiesList()), QSet<VnNamedObject*>{bonn});
    paris->UnmarkForDeletion();
    EXPECT_EQ(Collect({"Paris", "Bonn"}, *CitiesList()), (QSet<VnNamedObject*>{paris, bonn}));
}

}  // namespace
