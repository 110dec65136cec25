// A library with thread-local data of its own, loaded with dlopen: its block
// of dynamic TLS is made with malloc when a thread first uses it, as the
// JPEG library's is when Qt's image plugin decodes the first picture.

thread_local int t_uses = 0;

extern "C" int *useThreadLocal()
{
    ++t_uses;
    return &t_uses;
}
