#pragma once

#include "VnFunction.h"
#include "VnNamedObject.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnReservedWords.h"
#include "undo/VnUndoManager.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

// A named object of any kind with a predefined id, linked into its model as the derived
// classes do.
class EditorTestObject : public VnNamedObject
{
public:
    EditorTestObject(VnModel* model, int kind, int32_t predefinedId, uint32_t flags = 0)
        : VnNamedObject(model, flags, predefinedId, 0), mKind(kind)
    {
        if (kind == ProbeKind || kind == TemporaryKind)
            model->LinkObjectByKind(this);
        else
            WhenCreated();
    }
    ~EditorTestObject() override { WhenDestroyed(); }
    int Kind() const override { return mKind; }

private:
    int mKind;
};

// A built-in function with its written forms and its greatest argument count.
class EditorTestFunction : public VnFunction
{
public:
    EditorTestFunction(VnModel* model, int32_t number, bool prefix, bool infix, int greatest)
        : VnFunction(model, number), mPrefix(prefix), mInfix(infix), mGreatest(greatest)
    {
    }
    bool HasPrefixForm() const override { return mPrefix; }
    bool HasInfixForm() const override { return mInfix; }
    int GreatestParameterCount() const override { return mGreatest; }

private:
    bool mPrefix;
    bool mInfix;
    int mGreatest;
};

// A model with the scope roots, every keyword and a few built-in functions under the built-ins
// root, named as the model's built-ins are: symbols in the neutral locale, words in English.
class EditorTestModel
{
public:
    // Built-in function ids used by the tests.
    enum FunctionId : int {
        PlusId = 200,
        MinusId = 201,
        TimesId = 202,
        DivideId = 203,
        EqualsId = 114,
        LessId = 204,
        LessEqualId = 205,
        IfId = 123,
        MaxId = 206,
        ScriptFunctionId = -2,
    };

    EditorTestModel() : manager(&model), locales(*model.SymbolTable()->Locales())
    {
        root = Make(VnNamedObject::SubmodelKind, nullptr, QStringLiteral("Model"));
        builtIns = Make(VnNamedObject::SubmodelKind, nullptr, QString(), 0);
        Table().SetScopeRoot(VnSymbolTable::ModelRoot, root);
        Table().SetScopeRoot(VnSymbolTable::BuiltInsRoot, builtIns);
        for (int id = 0; id < VnReservedWords::Count; ++id) {
            const QString text = VnReservedWords::Text(id);
            MakeNamed(VnNamedObject::KeywordKind, builtIns, VnReservedWords::IsNeutral(id) ? nullptr : English(),
                      text, id);
        }
        const struct {
            int id;
            const char* text;
            bool prefix;
            bool infix;
            int greatest;
        } functions[] = {
            {PlusId, "+", true, true, 2},        {MinusId, "-", true, true, 2},  {TimesId, "*", false, true, 2},
            {DivideId, "/", false, true, 2},     {EqualsId, "=", false, true, 2}, {LessId, "<", false, true, 2},
            {LessEqualId, "<=", false, true, 2}, {IfId, "if", false, false, 4},  {MaxId, "max", false, false, 255},
        };
        for (const auto& f : functions) {
            const QString text = QString::fromUtf8(f.text);
            functionObjects.push_back(
                std::make_unique<EditorTestFunction>(&model, f.id, f.prefix, f.infix, f.greatest));
            VnNamedObject* function = functionObjects.back().get();
            function->SetParent(builtIns);
            function->ApplyName(VnNameEntry(text.at(0).isLetter() ? English() : nullptr, text, 0), 0);
        }
    }

    VnSymbolTable& Table() { return *model.SymbolTable(); }
    const VnLocaleInfo* English() const { return locales.DefaultLocale(); }
    VnNamedObject* Keyword(int id) { return model.PredefinedObject(VnNamedObject::KeywordKind, id); }
    VnNamedObject* Function(int id) { return model.PredefinedObject(VnNamedObject::FunctionKind, id); }
    VnFunction* BuiltInFunction(int id) { return dynamic_cast<VnFunction*>(Function(id)); }

    // An object named in English (no name when the text is empty).
    VnNamedObject* Make(int kind, VnNamedObject* parent, const QString& name, int32_t predefinedId = -1,
                        uint32_t flags = 0)
    {
        return MakeNamed(kind, parent, English(), name, predefinedId, flags);
    }
    VnNamedObject* MakeNamed(int kind, VnNamedObject* parent, const VnLocaleInfo* locale, const QString& name,
                             int32_t predefinedId = -1, uint32_t flags = 0)
    {
        objects.push_back(std::make_unique<EditorTestObject>(&model, kind, predefinedId, flags));
        VnNamedObject* object = objects.back().get();
        if (parent)
            object->SetParent(parent);
        if (!name.isEmpty())
            object->ApplyName(VnNameEntry(locale, name, 0), 0);
        return object;
    }

    VnModel model;
    VnUndoManager manager;
    VnLocaleCollection& locales;
    std::vector<std::unique_ptr<EditorTestObject>> objects;
    std::vector<std::unique_ptr<EditorTestFunction>> functionObjects;
    VnNamedObject* root = nullptr;
    VnNamedObject* builtIns = nullptr;
};
