#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>
#include <utility>

#include <sys/stat.h>

#include "platform/component/by_reference.h"
#include "platform/component/collection.h"
#include "platform/component/component_error.h"
#include "platform/component/component_registry.h"
#include "platform/component/connection_point.h"
#include "platform/component/server_module.h"
#include "platform/component/type_library.h"
#include "support/component_errors.h"
#include "support/deadline.h"
#include "support/env_scope.h"
#include "support/open_watch.h"

namespace pc = platform::component;

namespace {

class Probe : public pc::Object {
public:
    explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

} // namespace

TEST(ComponentError, CarriesTheStandardNumberAndDescription)
{
    const struct {
        int number;
        const char* description;
    } cases[] = {
        {5, "Invalid procedure call or argument"}, {6, "Overflow"}, {9, "Subscript out of range"},
        {53, "File not found"}, {75, "Path/File access error"},
    };
    for (const auto& c : cases) {
        const pc::ComponentError e(c.number);
        EXPECT_EQ(e.number(), c.number);
        EXPECT_EQ(e.description(), QString::fromUtf8(c.description));
    }
    EXPECT_EQ(pc::ComponentError(75, QStringLiteral("disk full")).description(), QStringLiteral("disk full"));
}

TEST(ComponentObject, LastReferenceDeletesAndQueriesCheckTheInterface)
{
    bool destroyed = false;
    {
        pc::ObjectRef a(new Probe(&destroyed));
        pc::ObjectRef b = a;
        EXPECT_EQ(a->referenceCount(), 2u);
        EXPECT_FALSE(pc::query<pc::Dispatch>(a));
        pc::Object* unknown = a->QueryInterface(pc::kIID_IUnknown);
        ASSERT_EQ(unknown, a.get());
        unknown->Release();
        b = nullptr;
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
}

TEST(ComponentCollection, OneBasedWithCaseBlindKeys)
{
    bool d1 = false, d2 = false, d3 = false;
    pc::Ref<pc::Collection> c = pc::make<pc::Collection>();
    const pc::ObjectRef a(new Probe(&d1)), b(new Probe(&d2)), x(new Probe(&d3));
    c->Add(a, QStringLiteral("Alpha"));
    c->Add(b);
    c->Add(x, QStringLiteral("x"));
    EXPECT_EQ(c->Count(), 3);
    EXPECT_EQ(c->Item(1), a);
    EXPECT_EQ(c->Item(QStringLiteral("ALPHA")), a);
    EXPECT_EQ(errorOf([&] { c->Item(0); }), pc::kErrSubscript);
    EXPECT_EQ(errorOf([&] { c->Item(4); }), pc::kErrSubscript);
    EXPECT_EQ(errorOf([&] { c->Item(QStringLiteral("beta")); }), pc::kErrInvalidCall);
    EXPECT_EQ(errorOf([&] { c->Add(b, QStringLiteral("alpha")); }), pc::kErrDuplicateKey);

    c->Remove(QStringLiteral("alpha"));
    EXPECT_EQ(c->Item(1), b);
    EXPECT_EQ(c->Item(QStringLiteral("X")), x);
    EXPECT_EQ(c->Invoke(QString(), pc::kCallGet, {2}).value<pc::ObjectRef>(), x);
    EXPECT_EQ(c->Invoke(QStringLiteral("item"), pc::kCallMethod, {QStringLiteral("x")}).value<pc::ObjectRef>(), x);
    c->Invoke(QStringLiteral("Remove"), pc::kCallMethod, {1});
    EXPECT_EQ(c->Invoke(QStringLiteral("COUNT"), pc::kCallGet, {}).toInt(), 1);
    EXPECT_EQ(errorOf([&] { c->Invoke(QStringLiteral("Clear"), pc::kCallMethod, {}); }), pc::kErrNoSuchMember);
    EXPECT_EQ(errorOf([&] { c->Invoke(QStringLiteral("Add"), pc::kCallMethod, {}); }), pc::kErrWrongArguments);
    EXPECT_EQ(errorOf([&] { c->Invoke(QStringLiteral("Add"), pc::kCallMethod, {QStringLiteral("s")}); }),
              pc::kErrTypeMismatch);
}

TEST(ComponentCollection, ByNameCallsAndTheirErrors)
{
    bool destroyed = false;
    const pc::Ref<pc::Collection> c = pc::make<pc::Collection>();
    const pc::ObjectRef a(new Probe(&destroyed));
    const QVariant object = QVariant::fromValue(a);
    // Scripts hand over their variables: a key or a position passed by reference counts as itself.
    QVariant key = QStringLiteral("KEY"), position = 2;
    const struct {
        const char* name;
        int kind;
        QVariantList args;
        int error;
    } calls[] = {
        {"ADD", pc::kCallMethod, {object, QStringLiteral("Key")}, 0},
        {"Add", pc::kCallMethod, {object}, 0},
        {"Add", pc::kCallMethod, {object, QStringLiteral("KEY")}, pc::kErrDuplicateKey},
        {"Add", pc::kCallMethod, {object, QStringLiteral("k"), 1}, pc::kErrWrongArguments},
        {"Count", pc::kCallGet, {1}, pc::kErrWrongArguments},
        {"Count", pc::kCallPut, {1}, pc::kErrNoSuchMember},
        {"Item", pc::kCallGet, {}, pc::kErrWrongArguments},
        {"Item", pc::kCallGet, {0}, pc::kErrSubscript},
        {"Item", pc::kCallGet, {QStringLiteral("none")}, pc::kErrInvalidCall},
        {"Item", pc::kCallGet, {object}, pc::kErrTypeMismatch},
        {"Item", pc::kCallGet, {pc::byRef(key)}, 0},
        {"", pc::kCallGet, {1, 2}, pc::kErrWrongArguments},
        {"Item", pc::kCallPutRef, {1, object}, pc::kErrNoSuchMember},
        {"Remove", pc::kCallMethod, {}, pc::kErrWrongArguments},
        {"Remove", pc::kCallMethod, {3}, pc::kErrSubscript},
        {"Remove", pc::kCallMethod, {object}, pc::kErrTypeMismatch}, // addressed as Item addresses
        {"Remove", pc::kCallMethod, {pc::byRef(position)}, 0},
        {"Remove", pc::kCallMethod, {QStringLiteral("none")}, pc::kErrInvalidCall},
        {"Remove", pc::kCallMethod, {QStringLiteral("key")}, 0},
        {"Clear", pc::kCallMethod, {}, pc::kErrNoSuchMember},
    };
    for (const auto& call : calls)
        EXPECT_EQ(errorOf([&] { c->Invoke(QLatin1String(call.name), call.kind, call.args); }), call.error)
            << call.name << " with " << call.args.size() << " arguments";
    EXPECT_EQ(c->Invoke(QStringLiteral("count"), pc::kCallGet, {}).toInt(), 0);
    EXPECT_EQ(errorOf([&] { c->Invoke(QString(), pc::kCallMethod, {1}); }), pc::kErrSubscript);
}

TEST(ComponentArguments, SixteenBitConversions)
{
    const QVariantList args{32767, -32768, 32768, 2.5, QStringLiteral("12"), QStringLiteral("x")};
    const pc::Arguments a(args, 0, 6);
    EXPECT_EQ(a.integer(0), 32767);
    EXPECT_EQ(a.integer(1), -32768);
    EXPECT_EQ(errorOf([&] { a.integer(2); }), pc::kErrOverflow);
    EXPECT_EQ(a.integer(3), 2); // halves to the even neighbour
    EXPECT_EQ(a.integer(4), 12);
    EXPECT_EQ(errorOf([&] { a.integer(5); }), pc::kErrTypeMismatch);
    EXPECT_EQ(a.integer(6, 7), 7);
    EXPECT_EQ(errorOf([&] { pc::Arguments(args, 0, 5); }), pc::kErrWrongArguments);
}

// A sink that leaves during an event still hears that event: each event goes to the sinks advised
// when it started.
TEST(ComponentEvents, SinksMayLeaveWhileAnEventRuns)
{
    pc::ConnectionPoint point;
    QStringList calls;
    quint32 second = 0;
    const quint32 first = point.Advise([&](const QString& event, const QVariantList& args) {
        calls << QStringLiteral("1:%1:%2").arg(event, args.value(0).toString());
        if (second)
            point.Unadvise(std::exchange(second, 0));
    });
    second = point.Advise([&](const QString& event, const QVariantList&) { calls << QStringLiteral("2:") + event; });
    point.Fire(QStringLiteral("Status"), {QStringLiteral("load")});
    point.Fire(QStringLiteral("Status"), {QStringLiteral("again")});
    EXPECT_EQ(calls, (QStringList{"1:Status:load", "2:Status", "1:Status:again"}));
    point.Unadvise(first);
    EXPECT_EQ(point.connectionCount(), 0);
    EXPECT_EQ(errorOf([&] { point.Unadvise(first); }), pc::kErrInvalidCall);
}

// The registry names a library that is a FIFO: nothing is loaded, and the FIFO is not opened.
TEST(ComponentRegistry, ALibraryThatIsNoRegularFileIsNotLoaded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const EnvScope registry(pc::kRegistryFileVariable, QFile::encodeName(dir.filePath(QStringLiteral("reg.ini"))));
    const QString library = dir.filePath(QStringLiteral("libfifo.so"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(library).constData(), 0600), 0);
    ASSERT_TRUE(pc::registerServer({QUuid::createUuid(), QStringLiteral("Fifo")},
                                   {{QUuid::createUuid(), QStringLiteral("Fifo.Class")}}, library));
    ASSERT_EQ(pc::findRegistration(QStringLiteral("fifo.class"))->libraryPath, library);
    OpenWatch watch(library);
    ASSERT_TRUE(watch.valid());
    {
        const Deadline deadline("createObject of a FIFO", std::chrono::seconds(10));
        EXPECT_EQ(errorOf([&] { pc::createObject(QStringLiteral("Fifo.Class")); }), pc::kErrCannotCreate);
    }
    EXPECT_FALSE(watch.opened());
}

TEST(ComponentRegistry, FileFollowsTheEnvironmentAndUnknownNamesCannotBeCreated)
{
    const QByteArray old = qgetenv(pc::kRegistryFileVariable);
    qputenv(pc::kRegistryFileVariable, "/tmp/plinthwork-test-registry-none.ini");
    EXPECT_EQ(pc::registryFilePath(), QStringLiteral("/tmp/plinthwork-test-registry-none.ini"));
    EXPECT_FALSE(pc::findRegistration(QStringLiteral("nothing.Here")));
    EXPECT_EQ(errorOf([&] { pc::createObject(QStringLiteral("nothing.Here")); }), pc::kErrCannotCreate);
    qunsetenv(pc::kRegistryFileVariable);
    EXPECT_TRUE(pc::registryFilePath().endsWith(QStringLiteral("plinthwork/components.ini")));
    if (!old.isEmpty())
        qputenv(pc::kRegistryFileVariable, old);
}
