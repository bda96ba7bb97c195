// The executable that precompiles the tests' headers of one folder; it is built, never run.
int main()
{
    return 0;
}
