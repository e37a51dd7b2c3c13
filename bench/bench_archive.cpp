// Writing and reading back an object graph through an in-memory archive.
#include "carchive.h"
#include "coblist.h"
#include "cobject.h"
#include "coreclasses.h"
#include "cstring.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QSet>

#include <algorithm>

namespace {

// Shared child: referred to by many nodes, written once and then by index.
class BenchLeaf : public CObject
{
    VELTO_DECLARE_SERIAL(BenchLeaf)

public:
    // Both branches must name the same fields in the same order and width, because loading takes
    // back the values in the order in which storing wrote them.
    void serialize(CArchive& ar) override
    {
        if (ar.isStoring()) {
            ar.writeInt32(id);
            ar.writeDouble(weight);
            ar.writeString(name);
        } else {
            id = ar.readInt32();
            weight = ar.readDouble();
            ar.readString(name);
        }
    }

    qint32 id = 0;
    double weight = 0.0;
    CString name;
};

// List element: a few fields and two references to shared leaves; owns neither.
class BenchNode : public CObject
{
    VELTO_DECLARE_SERIAL(BenchNode)

public:
    void serialize(CArchive& ar) override
    {
        if (ar.isStoring()) {
            ar.writeInt32(a);
            ar.writeInt32(b);
            ar.writeInt16(c);
            ar.writeDouble(value);
            ar.writeString(label);
            ar.writeObject(left);
            ar.writeObject(right);
        } else {
            a = ar.readInt32();
            b = ar.readInt32();
            c = ar.readInt16();
            value = ar.readDouble();
            ar.readString(label);
            // Each leaf is read against the BenchLeaf record. The node only keeps the pointer, so
            // whoever drops a loaded graph must free the leaves too, as destroyGraph does.
            left = ar.readObject(BenchLeaf::classRecord());
            right = ar.readObject(BenchLeaf::classRecord());
        }
    }

    qint32 a = 0;
    qint32 b = 0;
    qint16 c = 0;
    double value = 0.0;
    CString label;
    CObject* left = nullptr;
    CObject* right = nullptr;
};

VELTO_IMPLEMENT_SERIAL(BenchLeaf, "CObject", 1)
VELTO_IMPLEMENT_SERIAL(BenchNode, "CObject", 1)

// A list of nodes, one shared leaf per eight nodes, each node pointing at two leaves.
CObList* makeGraph(int nodes)
{
    // At least one leaf keeps the modulo below from dividing by zero when there are fewer than
    // eight nodes; 1000 nodes share 125 leaves.
    const int leafCount = std::max(1, nodes / 8);
    QList<BenchLeaf*> leaves;
    for (int i = 0; i < leafCount; ++i) {
        auto* leaf = new BenchLeaf;
        leaf->id = i;
        leaf->weight = i * 0.25;
        leaf->name.format("leaf %d", i);
        leaves.append(leaf);
    }
    auto* list = new CObList;
    for (int i = 0; i < nodes; ++i) {
        auto* node = new BenchNode;
        node->a = i;
        node->b = -i;
        // The mask keeps the value within 0 to 32767, so it fits the 16-bit field without turning
        // negative.
        node->c = qint16(i & 0x7FFF);
        node->value = i / 3.0;
        node->label.format("node %d", i);
        node->left = leaves[i % leafCount];
        // The two references mostly differ: with 125 leaves, node 20 has leaf 20 on the left and
        // leaf 143 % 125 = 18 on the right. The left references alone reach every leaf once there
        // is a node, so destroyGraph can find them all through the nodes.
        node->right = leaves[(i * 7 + 3) % leafCount];
        list->addTail(node);
    }
    return list;
}

// Frees the list, its nodes and their leaves. A root that is not a list is simply deleted, and
// null is harmless. The list must hold BenchNode objects only, since the cast below is unchecked.
void destroyGraph(CObject* root)
{
    auto* list = dynamic_cast<CObList*>(root);
    if (!list) {
        delete root;
        return;
    }
    // Many nodes share a leaf, so the set gathers each pointer once and the leaves are deleted
    // after the loop; deleting them node by node would free them twice.
    QSet<CObject*> leaves;
    for (CPosition pos = list->headPosition(); pos;) {
        auto* node = static_cast<BenchNode*>(list->next(pos));
        leaves.insert(node->left);
        leaves.insert(node->right);
        delete node;
    }
    qDeleteAll(leaves);
    delete list;
}

QByteArray storeGraph(CObList* list)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    ar.writeObject(list);
    ar.detach();
    return bytes;
}

// Call it after the timing loop, when the iteration count is final. The bytes are those of one
// graph, and items are nodes.
void setCounters(benchmark::State& state, qint64 bytes)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_ArchiveStore(benchmark::State& state)
{
    CObList* list = makeGraph(int(state.range(0)));
    qint64 size = 0;
    for (auto _ : state) {
        QByteArray bytes = storeGraph(list);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    setCounters(state, size);
    destroyGraph(list);
}

void BM_ArchiveLoad(benchmark::State& state)
{
    CObList* list = makeGraph(int(state.range(0)));
    QByteArray bytes = storeGraph(list);
    // Only the bytes are needed from here on; each iteration builds a new graph from them and
    // frees it with the clock stopped.
    destroyGraph(list);
    for (auto _ : state) {
        CArchive ar(&bytes, CArchive::Load);
        CObject* copy = ar.readObject(CObList::classRecord());
        ar.detach();
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        destroyGraph(copy);
        state.ResumeTiming();
    }
    setCounters(state, bytes.size());
}

void BM_CloneByArchive(benchmark::State& state)
{
    CObList* list = makeGraph(int(state.range(0)));
    // Cloning reports no size, so one untimed store supplies it.
    const qint64 size = storeGraph(list).size();
    for (auto _ : state) {
        CObject* copy = cloneByArchive(list);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        destroyGraph(copy);
        state.ResumeTiming();
    }
    setCounters(state, size);
    destroyGraph(list);
}

BENCHMARK(BM_ArchiveStore)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArchiveLoad)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CloneByArchive)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    registerCoreClasses();
    BenchLeaf::classRecord();
    BenchNode::classRecord();
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so whatever is left is a mistake and ends
    // the run before any measurement.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
