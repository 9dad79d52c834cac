// A small program that carries nothing but a version record (stamped by the build).
int main()
{
    return 0;
}
