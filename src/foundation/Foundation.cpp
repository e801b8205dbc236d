// The foundation library: everything here is the shared state and tools of the terminal.
namespace kq {
}
