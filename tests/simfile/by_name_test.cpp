#include <gtest/gtest.h>

#include "platform/component/by_reference.h"
#include "simfile/ts_file.h"
#include "simfile/ts_file_item.h"
#include "simfile_test_util.h"

// Both classes as scripts call them: every member by name in any case, its argument counts, its
// optional arguments and the run-time errors of calls that do not fit.
using namespace simfile_test;
namespace pc = platform::component;

namespace {

// A call's result as text: items by name, collections by count, other values as themselves.
QString shown(const QVariant& v)
{
    if (v.metaType() != QMetaType::fromType<pc::ObjectRef>())
        return v.toString();
    const pc::ObjectRef o = v.value<pc::ObjectRef>();
    if (!o)
        return QStringLiteral("none");
    if (const Ref<ITSFileItem> it = pc::query<ITSFileItem>(o))
        return QStringLiteral("item ") + it->Name();
    if (const Ref<Collection> c = pc::query<Collection>(o))
        return QStringLiteral("items %1").arg(c->Count());
    return QStringLiteral("object");
}

struct Call {
    const char* name;
    int kind;
    QVariantList args;
    const char* result; // what the call returns, shown; nullptr where it raises
    int error = 0;
};

void expectCalls(pc::Dispatch& object, std::initializer_list<Call> calls)
{
    for (const Call& c : calls) {
        QVariant result;
        const int error = errorOf([&] { result = object.Invoke(QLatin1String(c.name), c.kind, c.args); });
        EXPECT_EQ(error, c.error) << c.name << " with " << c.args.size() << " arguments";
        if (c.result && !error)
            EXPECT_EQ(shown(result), QString::fromUtf8(c.result)) << c.name << " with " << c.args.size() << " arguments";
    }
}

} // namespace

TEST(TSFileByName, RowsFollowTheFunctionTables)
{
    const auto namesOf = [](const auto& rows) {
        QStringList names;
        for (const auto& m : rows)
            names << QLatin1String(m.name);
        return names;
    };
    EXPECT_EQ(namesOf(quillset::tsFileMembers().rows()),
              (QStringList{"Items", "FileName", "Filetype", "SubFileType", "Load", "Save", "FirstElement",
                           "FirstLine", "SearchFor", "About", "Children", "Preview", "Child", "ChildIndex"}));
    EXPECT_EQ(namesOf(quillset::tsFileItemMembers().rows()),
              (QStringList{"Name", "Children", "NumParameters", "Parameter", "Child", "ChildIndex"}));
}

TEST(TSFileByName, EveryMemberWithItsArgumentsAndErrors)
{
    Ref<ITSFile> f = quillset::newTSFile();
    f->Items()->Add(item(QStringLiteral("Wagon"), {QStringLiteral("Loco")},
                         {item(QStringLiteral("FileName"), {QStringLiteral("inner.s")})}));
    f->Items()->Add(item(QStringLiteral("UiD"), {QStringLiteral("23")}));
    f->Items()->Add(item(QStringLiteral("Wagon")));
    const QVariant wagon = pc::toVariant(f->Items()->Item(1));
    QVariant missing;
    expectCalls(*f, {
        {"filename", pc::kCallPut, {QStringLiteral("/x/carspawn.dat")}, ""},
        {"FILENAME", pc::kCallGet, {}, "/x/carspawn.dat"},
        {"FileName", pc::kCallPut, {}, nullptr, pc::kErrWrongArguments},
        {"FileName", pc::kCallGet, {1}, nullptr, pc::kErrWrongArguments},
        {"Items", pc::kCallGet, {}, "items 3"},
        {"children", pc::kCallGet, {}, "items 3"},
        {"Items", pc::kCallGet, {1}, nullptr, pc::kErrWrongArguments},
        {"Filetype", pc::kCallGet, {}, "dat"},
        {"SubFileType", pc::kCallGet, {}, "carspawn"},
        {"FirstElement", pc::kCallMethod, {}, "#CarSpawnerItem"},
        {"firstline", pc::kCallMethod, {}, "\u00ff\u00feSIMISA@@@@@@@@@@JINX0v1t______"},
        {"Child", pc::kCallGet, {QStringLiteral("WAGON")}, "item Wagon"},
        {"Child", pc::kCallGet, {QStringLiteral("Mass")}, "none"},
        {"Child", pc::kCallGet, {}, nullptr, pc::kErrWrongArguments},
        {"Child", pc::kCallGet, {QStringLiteral("a"), 1}, nullptr, pc::kErrWrongArguments},
        {"ChildIndex", pc::kCallGet, {QStringLiteral("Wagon")}, "1"},
        {"ChildIndex", pc::kCallGet, {QStringLiteral("Wagon"), 1}, "3"},
        {"ChildIndex", pc::kCallGet, {QStringLiteral("Wagon"), pc::byRef(missing)}, "1"},
        {"ChildIndex", pc::kCallGet, {QStringLiteral("wagon")}, "0"},
        {"ChildIndex", pc::kCallGet, {QStringLiteral("Wagon"), 40000}, nullptr, pc::kErrOverflow},
        {"ChildIndex", pc::kCallGet, {QStringLiteral("Wagon"), QStringLiteral("x")}, nullptr, pc::kErrTypeMismatch},
        {"ChildIndex", pc::kCallGet, {QStringLiteral("Wagon"), 0, 0}, nullptr, pc::kErrWrongArguments},
        {"SearchFor", pc::kCallGet, {}, "none"},
        {"SearchFor", pc::kCallGet, {QStringLiteral("inner")}, "none"}, // level 2: not searched
        {"SearchFor", pc::kCallGet, {QVariant(), QVariant(), QStringLiteral("23")}, "item UiD"},
        {"SearchFor", pc::kCallGet, {QStringLiteral("inner"), QVariant(), QVariant(), wagon}, "item FileName"},
        {"SearchFor", pc::kCallGet, {QString(), QString(), QString(), 5}, nullptr, pc::kErrTypeMismatch},
        {"SearchFor", pc::kCallGet, {QString(), QString(), QString(), QVariant(), 1}, nullptr,
         pc::kErrWrongArguments},
        {"Load", pc::kCallMethod, {1}, nullptr, pc::kErrWrongArguments},
        {"Filetype", pc::kCallPut, {QStringLiteral("eng")}, nullptr, pc::kErrNoSuchMember},
        {"Save", pc::kCallPut, {1}, nullptr, pc::kErrNoSuchMember},
        {"Nothing", pc::kCallMethod, {}, nullptr, pc::kErrNoSuchMember},
        {"Nothing", pc::kCallMethod, {1}, nullptr, pc::kErrNoSuchMember}, // whatever its arguments
        {"", pc::kCallGet, {}, nullptr, pc::kErrNoSuchMember},
    });
}

TEST(TSFileItemByName, EveryMemberWithItsArgumentsAndErrors)
{
    Ref<ITSFileItem> it = quillset::newTSFileItem();
    it->Children()->Add(item(QStringLiteral("Mass")));
    it->Children()->Add(item(QStringLiteral("Type")));
    const QVariant others = pc::toVariant(pc::make<Collection>());
    expectCalls(*it, {
        {"NAME", pc::kCallPut, {QStringLiteral("Wagon")}, ""},
        {"name", pc::kCallGet, {}, "Wagon"},
        {"Name", pc::kCallPut, {1, 2}, nullptr, pc::kErrWrongArguments},
        {"NumParameters", pc::kCallGet, {}, "0"},
        {"NumParameters", pc::kCallPut, {2}, ""},
        {"numparameters", pc::kCallGet, {}, "2"},
        {"NumParameters", pc::kCallPut, {-1}, nullptr, pc::kErrSubscript},
        {"NumParameters", pc::kCallPut, {40000}, nullptr, pc::kErrOverflow},
        {"Parameter", pc::kCallPut, {1, QStringLiteral("90t")}, ""},
        {"PARAMETER", pc::kCallGet, {1}, "90t"},
        {"Parameter", pc::kCallGet, {2}, nullptr, pc::kErrSubscript},
        {"Parameter", pc::kCallGet, {}, nullptr, pc::kErrWrongArguments},
        {"Parameter", pc::kCallGet, {QStringLiteral("x")}, nullptr, pc::kErrTypeMismatch},
        {"Parameter", pc::kCallPut, {1}, nullptr, pc::kErrWrongArguments},
        {"Parameter", pc::kCallPut, {5, QStringLiteral("x")}, nullptr, pc::kErrSubscript},
        {"Child", pc::kCallGet, {QStringLiteral("Type")}, "item Type"},
        {"Child", pc::kCallGet, {QStringLiteral("type")}, "none"}, // exact case among children
        {"ChildIndex", pc::kCallGet, {QStringLiteral("Type|Mass")}, "1"},
        {"ChildIndex", pc::kCallGet, {QStringLiteral("Type|Mass"), 1}, "2"},
        {"ChildIndex", pc::kCallGet, {}, nullptr, pc::kErrWrongArguments},
        {"Children", pc::kCallGet, {}, "items 2"},
        {"Children", pc::kCallPutRef, {others}, ""},
        {"Children", pc::kCallGet, {}, "items 0"},
        {"Children", pc::kCallPutRef, {5}, nullptr, pc::kErrTypeMismatch},
        {"Child", pc::kCallPut, {QStringLiteral("x")}, nullptr, pc::kErrNoSuchMember},
        {"Nothing", pc::kCallGet, {}, nullptr, pc::kErrNoSuchMember},
    });
    EXPECT_EQ(it->Parameter(1), QStringLiteral("90t"));
}
