#include "VnObjectTestSupport.h"

#include "model/VnModel.h"
#include "objects/VnLabelFilter.h"

#include <QTextDocument>

#include <gtest/gtest.h>

// The filter of labels in equation listings.

namespace {

using K = VnNamedObject;

TEST(LabelFilter, LabelsAndTheirTexts)
{
    VnModel model;
    TestObject label(&model, K::LabelKind);
    TestObject silent(&model, K::LabelKind);
    TestObject variable(&model, K::VariableKind);
    model.DocumentationMap().SetLabelText(&label, QStringLiteral("Read me"));
    model.DocumentationMap().SetDocumentation(&variable, 0, QStringLiteral("Not a label"));

    const VnLabelFilter every;
    EXPECT_TRUE(every.Accepts(&label));
    EXPECT_TRUE(every.Accepts(&silent));
    EXPECT_FALSE(every.Accepts(&variable));
    EXPECT_FALSE(every.Accepts(nullptr));

    // With a document only labels with a text pass.
    QTextDocument document;
    const VnLabelFilter withText(&document);
    EXPECT_TRUE(withText.Accepts(&label));
    EXPECT_FALSE(withText.Accepts(&silent));
    EXPECT_FALSE(withText.Accepts(&variable));
}

}  // namespace
